#pragma once
// The cursor shown over every window of the program: the default one, or the
// hourglass while a long piece of work runs.

#include "widget_set.h"

class TScreen {
 public:
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

 private:
  TCursor FCursor = crDefault;
};

extern TScreen Screen;
