// Takes pictures of the windows as a user sees them: the start, a plot, a
// syntax error and the about box, each grabbed from the screen (GL content
// included). Usage: window_shots OUTPUT_DIR (under an X server; not a test).

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "toolkit/application.h"
#include "fpu_control.h"
#include "qt_widgets.h"
#include "unit1.h"
#include "unit2.h"

namespace {

QPixmap Grab(const TForm* form) {
  QWidget* window = Widget(form);
  QCoreApplication::processEvents();
  QTest::qWait(300);
  const QRect r = window->frameGeometry();
  return window->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
}

bool Save(const QPixmap& picture, const QString& path) {
  const bool saved = picture.save(path);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
  LoadStartupControlWord();
  TApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_shots OUTPUT_DIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  TForm1 form;
  TAboutBox about;
  form.Show();
  if (!QTest::qWaitForWindowExposed(Widget(&form))) return 1;
  bool ok = Save(Grab(&form), out.filePath("start.png"));

  Widget(form.ComboBox1)->setCurrentIndex(1);
  QTest::mouseClick(Widget(form.Button1), Qt::LeftButton);
  // The plot as Grafica leaves it, as the browser build's shots show it.
  ok = Save(Grab(&form), out.filePath("plot_still.png")) && ok;
  // A quarter turn into the animation, so the surface shows its depth.
  for (int i = 0; i < 4; ++i) form.Timer1Timer(form.Timer1);
  ok = Save(Grab(&form), out.filePath("plot.png")) && ok;

  Widget(form.ComboBox1)->setEditText(QStringLiteral("X*Z"));
  QTest::mouseClick(Widget(form.Button1), Qt::LeftButton);
  ok = Save(Grab(&form), out.filePath("error.png")) && ok;

  QTimer::singleShot(0, [&] {
    ok = Save(Grab(&about), out.filePath("about.png")) && ok;
    ok = Save(Grab(&form), out.filePath("about_over_window.png")) && ok;
    Widget(about.OKButton)->click();
  });
  QTest::mouseClick(Widget(form.Button3), Qt::LeftButton);
  return ok ? 0 : 1;
}
