#pragma once
// What the window tests share: a fresh main window and about box per test,
// shown and active, with the application's error box replaced by a recorder.

#include <QGuiApplication>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

#include "qt_widgets.h"
#include "toolkit/application.h"
#include "error_recorder.h"
#include "fpu_control.h"
#include "toolkit/screen_cursor.h"
#include "unit1.h"
#include "unit2.h"

class WindowFixture : public ErrorRecorder {
 public:
  std::unique_ptr<TForm1> Form;
  std::unique_ptr<TAboutBox> About;

  // beforeShow runs on the new main window before it is first shown.
  bool Create(const std::function<void(TForm1&)>& beforeShow = {}) {
    RecordErrors();
    Form = std::make_unique<TForm1>();
    About = std::make_unique<TAboutBox>();
    if (beforeShow) beforeShow(*Form);
    Form->Show();
    Widget(Form.get())->activateWindow();
    // Up to 20 s, not Qt's 5: ./test.sh builds the other ports beside the
    // window tests, and on a loaded machine the first window may take that.
    return QTest::qWaitForWindowActive(Widget(Form.get()), 20000);
  }

  void Destroy() {
    About.reset();
    Form.reset();
    Screen.SetCursor(crDefault);
  }

  // Types text into the combo box and presses "&Grafica" with the mouse.
  void Plot(const QString& text) {
    Widget(Form->ComboBox1)->setEditText(text);
    QTest::mouseClick(Widget(Form->Button1), Qt::LeftButton);
  }

  // The same command run straight from here, with no event handled while it
  // runs: what it draws is its own doing, not a repaint's.
  void PlotDirectly(const QString& text) {
    Widget(Form->ComboBox1)->setEditText(text);
    Guarded([&] { Form->Button1Click(Form->Button1); });
  }

  // Runs xdotool against the test's X server: keys and mouse actions that
  // reach the program the way a user's do, through the server.
  static bool XDo(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
  }

  static bool CursorIsDefault() {
    return Screen.Cursor() == crDefault && QGuiApplication::overrideCursor() == nullptr;
  }
};

// Counts the variable requests of an expression that names X once: each plot
// asks twice, at the trial at the origin and at the pass's first point, whose
// record the other 8280 points replay.
class ParseCounter {
 public:
  explicit ParseCounter(TForm1& form) : FForm(form) {
    FForm.FuncionParser1->OnPideVariable = [this](TObject* Sender, std::string_view Variable,
                                                  Extended& Valor, bool& Found) {
      ++Count;
      FForm.FuncionParser1PideVariable(Sender, Variable, Valor, Found);
    };
  }
  int Count = 0;
  static constexpr int PerPlot = 1 + 1;

 private:
  TForm1& FForm;
};

// A test executable's main: the start-up control word, the application
// object, then the tests.
#define SURFAXO_WINDOW_TEST_MAIN(TestClass)        \
  int main(int argc, char* argv[]) {               \
    LoadStartupControlWord();                      \
    TApplication application(argc, argv);          \
    TestClass test;                                \
    return QTest::qExec(&test, argc, argv);        \
  }
