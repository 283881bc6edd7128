#include "program.h"

TProgram::TProgram(int& argc, char** argv)
    : application(argc, argv),
      mainWindow(std::make_unique<TForm1>()),
      aboutBox(std::make_unique<TAboutBox>()) {
  mainWindow->Show();
}
