// Project1: the program's entry point.

#include <memory>

#include "application.h"
#include "fpu_control.h"
#include "no_display.h"
#include "unit1.h"
#include "unit2.h"

int main(int argc, char* argv[]) {
  // Before anything else runs: every x87 exception masked, full precision,
  // round to nearest.
  LoadStartupControlWord();

  WatchForMissingDisplay();
  TApplication application(argc, argv);
  EndWatchForMissingDisplay();
  // The first form made is the main window: closing it ends the loop.
  auto mainWindow = std::make_unique<TForm1>();
  auto aboutBox = std::make_unique<TAboutBox>();  // hidden until asked for
  mainWindow->show();
  return application.exec();
}
