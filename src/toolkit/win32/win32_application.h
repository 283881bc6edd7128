#pragma once
// The application on Win32: the message loop, which hands Enter, Esc, Tab
// and Alt+letter to the form of whichever control has the focus, the
// hourglass and the error box.

#include <functional>

#include "toolkit/widget_set.h"

class Win32Application : public TApplicationPeer {
 public:
  Win32Application();

  int Run() override;
  void Terminate() override;
  void SetCursor(TCursor Value) override;
  void ErrorBox(const std::string& Title, const std::string& Message) override;

  // Runs the message loop until done() holds (a modal showing) or the
  // program is asked to quit; a quit request is passed on to the outer loop.
  static void RunUntil(const std::function<bool()>& done);
  // Whether the hourglass is up.
  static bool Busy();
};
