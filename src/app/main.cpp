// Project1: the program's entry point.

#include <memory>

#include "fpu_control.h"
#include "toolkit/application.h"
#include "unit1.h"
#include "unit2.h"

int main(int argc, char* argv[]) {
  // Before anything else runs: every x87 exception masked, full precision,
  // round to nearest.
  LoadStartupControlWord();

  TApplication application(argc, argv);
  // The first form made is the main window: closing it ends the loop.
  auto mainWindow = std::make_unique<TForm1>();
  auto aboutBox = std::make_unique<TAboutBox>();  // hidden until asked for
  mainWindow->Show();
  return application.Run();
}
