#pragma once
// The one-shot platform timer on Qt: a precise single-shot QTimer.

#include <QTimer>

#include <functional>

#include "toolkit/widget_set.h"

class QtTimer : public TTimerPeer {
 public:
  explicit QtTimer(std::function<void()> Expired);

  void Start(std::chrono::milliseconds Delay) override { FTimer.start(Delay); }
  void Stop() override { FTimer.stop(); }

 private:
  QTimer FTimer;
};
