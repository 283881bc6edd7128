#include "qt_timer.h"

QtTimer::QtTimer(std::function<void()> Expired) {
  FTimer.setSingleShot(true);
  FTimer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&FTimer, &QTimer::timeout, &FTimer, std::move(Expired));
}
