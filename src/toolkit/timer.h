#pragma once
// TTimer: a non-visual component that fires OnTimer every Interval
// milliseconds while it is enabled. It never ticks faster than 64 times a
// second, the pace the animation is drawn at: shorter intervals are stretched
// to MinimumPeriod, and the ticks stay on a grid of whole periods counted
// from the moment it was enabled, so they do not drift. The toolkit gives it
// a one-shot platform timer and nothing else.

#include <chrono>
#include <cstdint>
#include <memory>

#include "form_description.h"
#include "tobject.h"
#include "widget_set.h"

class TTimer : public TComponent {
 public:
  static constexpr std::chrono::microseconds MinimumPeriod{15625};

  explicit TTimer(const TTimerProps& Props);

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // In milliseconds. 0 stops the ticks. Changing it restarts the count.
  std::uint32_t Interval() const { return FInterval; }
  void SetInterval(std::uint32_t Value);

  // The period the ticks come at: Interval, but never below MinimumPeriod.
  std::chrono::microseconds EffectivePeriod() const;

  TNotifyEvent OnTimer;

  // The platform timer's report that the armed delay has passed.
  void Expired();

 private:
  void Restart();
  void ArmNext();

  std::unique_ptr<TTimerPeer> FPeer;
  std::chrono::steady_clock::time_point FStart;
  std::int64_t FTickIndex = 0;  // grid index of the tick armed last
  std::uint32_t FInterval;
  bool FEnabled;
};
