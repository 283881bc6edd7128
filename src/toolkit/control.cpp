#include "control.h"

#include "application.h"

void TControl::Fire(const TNotifyEvent& Event) {
  if (Event) Guarded([&] { Event(this); });
}
