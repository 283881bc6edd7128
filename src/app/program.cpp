#include "program.h"

TProgram::TProgram(int& argc, char** argv) : application(argc, argv), mainWindow(std::make_unique<TForm1>()) {
  // The about box, hidden until asked for, before the main window shows:
  // where windows show only when the message loop runs, made now; on the
  // page, whose window shows at once, after the window's first frame (which
  // then does not wait for it), and still before any event reaches the
  // program.
  application.AfterFirstFrame([this] { aboutBox = std::make_unique<TAboutBox>(); });
  mainWindow->Show();
}
