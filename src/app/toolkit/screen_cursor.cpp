#include "screen_cursor.h"

#include <QCursor>
#include <QGuiApplication>

TScreen Screen;

void TScreen::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  // One override cursor at most is ours on the application's stack.
  if (FCursor != crDefault) QGuiApplication::restoreOverrideCursor();
  if (Value == crHourGlass) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  FCursor = Value;
}
