#pragma once
// The application's link to the page. The page runs its own event loop, once
// main has returned: Run has no loop to run and returns at once, so the
// windows must outlive main for the page's events to reach them. The error
// box is modal over the windows.

#include <functional>
#include <vector>

#include "widget_set.h"

class WebApplication : public TApplicationPeer {
 public:
  int Run() override;
  // The main window closed: the page says the program is over.
  void Terminate() override;
  void SetCursor(TCursor Value) override;
  void ErrorBox(const std::string& Title, const std::string& Message) override;
  // The page runs Work after the frame it paints next, or sooner, before the
  // first event it reports that is not a paint of its own (script/toolkit.js:
  // afterFirstFrame).
  void AfterFirstFrame(std::function<void()> Work) override;
  // The page's call back for it.
  void RunDeferred();

 private:
  std::vector<std::function<void()>> FDeferred;
};
