#pragma once
// TTimer: a non-visual component that sends Timer every Interval
// milliseconds while it is enabled. It never ticks faster than 64 times a
// second, the pace the animation is drawn at: shorter intervals are stretched
// to MinimumPeriod, and the ticks stay on a grid of whole periods counted
// from the moment it was enabled, so they do not drift.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>

#include "tobject.h"

class TTimer : public QObject, public TComponent {
  Q_OBJECT

 public:
  static constexpr std::chrono::microseconds MinimumPeriod{15625};

  explicit TTimer(QObject* Owner = nullptr);

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // In milliseconds. 0 stops the ticks. Changing it restarts the count.
  std::uint32_t Interval() const { return FInterval; }
  void SetInterval(std::uint32_t Value);

  // The period the ticks come at: Interval, but never below MinimumPeriod.
  std::chrono::microseconds EffectivePeriod() const;

 signals:
  void Timer();

 private:
  void Restart();
  void ArmNext();
  void Tick();

  QTimer FPlatformTimer;
  std::chrono::steady_clock::time_point FStart;
  std::int64_t FTickIndex = 0;  // grid index of the tick armed last
  std::uint32_t FInterval = 1000;
  bool FEnabled = false;
};
