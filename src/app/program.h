#pragma once
// The program's objects: the application object, then its forms, the main
// window shown. How long they live is the platform's: StartProgram.

#include <memory>

#include "toolkit/application.h"
#include "unit1.h"
#include "unit2.h"

struct TProgram {
  TProgram(int& argc, char** argv);

  TApplication application;
  // The first form made is the main window: closing it ends the loop.
  std::unique_ptr<TForm1> mainWindow;
  // Hidden until asked for; on the page made once the main window has been
  // painted (TApplication::AfterFirstFrame), before any event.
  std::unique_ptr<TAboutBox> aboutBox;
};

// Makes the program's objects and runs it; main's exit code. On the desktop
// it runs the message loop, and the objects go once the main window has
// closed (desktop/). In the browser the page runs the loop after main has
// returned: the objects stay for the page's life, and it returns at once
// (web/).
int StartProgram(int& argc, char** argv);
