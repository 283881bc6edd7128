#pragma once
// A one-shot timer of the page (setTimeout). The timer control arms it at
// the next point of its grid, so the ticks keep their pace as on the desktop;
// a hidden page's timers are slowed by the browser, and the program draws
// nothing then anyway.

#include <functional>

#include "widget_set.h"

class WebTimer : public TTimerPeer {
 public:
  explicit WebTimer(std::function<void()> Expired) : FExpired(std::move(Expired)) {}
  ~WebTimer() override { Stop(); }
  void Start(std::chrono::milliseconds Delay) override;
  void Stop() override;
  // The page's report that the delay has passed.
  void Fire();

 private:
  std::function<void()> FExpired;
  int FHandle = 0;
  bool FArmed = false;
};
