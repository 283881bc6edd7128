#pragma once
// The application's link to the page. The page runs its own event loop, so
// Run leaves main without ending the program: the windows live on, and the
// page's events reach them. The error box is modal over the windows.

#include "widget_set.h"

class WebApplication : public TApplicationPeer {
 public:
  int Run() override;
  // The main window closed: the page says the program is over.
  void Terminate() override;
  void SetCursor(TCursor Value) override;
  void ErrorBox(const std::string& Title, const std::string& Message) override;
};
