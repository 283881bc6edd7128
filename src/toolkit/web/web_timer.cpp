#include "web_timer.h"

#include "page_bridge.h"

void WebTimer::Start(std::chrono::milliseconds Delay) {
  Stop();
  FHandle = surfaxo_page_timer_start(this, static_cast<int>(Delay.count()));
  FArmed = true;
}

void WebTimer::Stop() {
  if (FArmed) surfaxo_page_timer_stop(FHandle);
  FArmed = false;
}

void WebTimer::Fire() {
  if (!FArmed) return;
  FArmed = false;
  FExpired();
}
