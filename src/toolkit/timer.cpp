#include "timer.h"

#include <algorithm>

#include "application.h"

using std::chrono::ceil;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

TTimer::TTimer(const TTimerProps& Props)
    : FPeer(CreateTimerPeer([this] { Expired(); })),
      FInterval(Props.Interval),
      FEnabled(Props.Enabled) {
  Restart();
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Restart();
}

void TTimer::SetInterval(std::uint32_t Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  Restart();
}

microseconds TTimer::EffectivePeriod() const {
  return std::max<microseconds>(milliseconds(FInterval), MinimumPeriod);
}

void TTimer::Restart() {
  FPeer->Stop();
  if (!FEnabled || FInterval == 0) return;
  FStart = steady_clock::now();
  FTickIndex = 0;
  ArmNext();
}

void TTimer::ArmNext() {
  const auto now = steady_clock::now();
  const microseconds period = EffectivePeriod();
  // The next grid point after now, and never the one just used again even if
  // the platform timer came a little early. Ticks that a slow handler missed
  // are dropped, not delivered in a burst.
  const std::int64_t due = (now - FStart) / period + 1;
  FTickIndex = std::max(due, FTickIndex + 1);
  const auto deadline = FStart + FTickIndex * period;
  FPeer->Start(std::max(milliseconds(1), ceil<milliseconds>(deadline - now)));
}

void TTimer::Expired() {
  if (!FEnabled || FInterval == 0) return;
  // Armed before the handler runs, so a handler that disables the timer
  // stops it for good.
  ArmNext();
  if (OnTimer) Guarded([&] { OnTimer(this); });
}
