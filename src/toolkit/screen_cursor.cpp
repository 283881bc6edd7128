#include "screen_cursor.h"

#include "application.h"

TScreen Screen;

void TScreen::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  if (Application != nullptr) Application->Peer().SetCursor(Value);
}
