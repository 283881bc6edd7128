// The main window on a real Wayland compositor (a headless Weston that
// under_weston.sh starts): what the compositor shows, read back with
// weston-screenshooter. Headless Weston has no input devices, so the window is
// driven from inside the process, through its real widgets.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "rendered_view.h"
#include "window_fixture.h"

namespace {

// What the compositor shows now. The screenshooter stores the output's bytes
// as if their fourth byte were alpha and un-premultiplies the colours with it;
// the output has no alpha, so the colours are multiplied back.
QImage Screenshot() {
  QTemporaryDir dir;
  QProcess shooter;
  shooter.setWorkingDirectory(dir.path());
  shooter.start(QStringLiteral("weston-screenshooter"), {});
  if (!shooter.waitForFinished(20000) || shooter.exitCode() != 0) return {};
  const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
  if (shots.size() != 1) return {};
  QImage shot = QImage(dir.filePath(shots.first())).convertToFormat(QImage::Format_ARGB32);
  QImage opaque(shot.size(), QImage::Format_RGB32);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb p = shot.pixel(x, y);
      const auto times = [a = qAlpha(p)](int c) { return (c * a + 127) / 255; };
      opaque.setPixel(x, y, qRgb(times(qRed(p)), times(qGreen(p)), times(qBlue(p))));
    }
  // SURFAXO_SHOT_DIR keeps every screenshot, for a person to look at.
  static int taken = 0;
  if (const QString keep = qEnvironmentVariable("SURFAXO_SHOT_DIR"); !keep.isEmpty())
    opaque.save(QDir(keep).filePath(QStringLiteral("wayland-%1.png").arg(++taken, 2, 10, QChar('0'))));
  return opaque;
}

// The dark purple of an empty frame.
bool IsPurple(QRgb c) { return NearColour(c, qRgb(76, 0, 76)); }

}  // namespace

class WaylandWindowTest : public QObject {
  Q_OBJECT

  WindowFixture w;
  QRect panel;  // where the compositor shows the panel
  QRect form;   // and the main window

  // Where the compositor put the window, found by its empty panel: the only
  // dark purple on the screen, in a rectangle of the panel's size.
  bool FindPanel() {
    const QImage shot = Screenshot();
    QRect purple;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (IsPurple(shot.pixel(x, y))) purple |= QRect(x, y, 1, 1);
    panel = purple;
    form = QRect(purple.topLeft() - Widget(w.Form->GLPanel1)->pos(), Widget(w.Form.get())->size());
    return purple.size() == Widget(w.Form->GLPanel1)->size();
  }

 private slots:
  void init() {
    QVERIFY(QGuiApplication::platformName() == QLatin1String("wayland"));
    w.RecordErrors();
    w.Form = std::make_unique<TForm1>();
    w.About = std::make_unique<TAboutBox>();
    Widget(w.Form.get())->show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(w.Form.get())));
    QTRY_VERIFY_WITH_TIMEOUT(FindPanel(), 10000);
  }
  void cleanup() { w.Destroy(); }

  // The plotted surface shows as surfaxo-eval's picture of the same view.
  void plotShowsTheRenderedPicture() {
    const QString sample = QStringLiteral("Sin(X*X+Y*Y)");
    w.PlotDirectly(sample);
    QCOMPARE(Widget(w.Form->Label2)->text(), QStringLiteral("No hay Problema"));
    const QImage expected = RenderedView(sample, View.RotAngle);
    QVERIFY(!expected.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(DifferingPixels(Screenshot().copy(panel), expected), 0, 10000);
    QVERIFY(w.Errors.isEmpty());
  }

  // The message label shows each new text: the controls repaint on screen,
  // not only the panel.
  void messageLabelShowsEachNewText() {
    const QRect label = Widget(w.Form->Label2)->geometry().translated(form.topLeft());
    const QImage before = Screenshot().copy(label);
    w.PlotDirectly(QStringLiteral("X*Z"));
    QCOMPARE(Widget(w.Form->Label2)->text(), QStringLiteral("Error! Esperaba una Expresión."));
    const QImage drawn = Widget(w.Form->Label2)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTRY_COMPARE_WITH_TIMEOUT(DifferingPixels(Screenshot().copy(label), drawn), 0, 10000);
    QVERIFY(DifferingPixels(before, drawn) > 0);

    // Enter plots, like a click of Grafica. (Sent to the form: with no seat,
    // as on a headless Weston, Qt crashes on a key sent to a line edit.)
    Widget(w.Form->ComboBox1)->setEditText(QStringLiteral("Cos(X*X+Y*Y)"));
    QTest::keyClick(Widget(w.Form.get()), Qt::Key_Return);
    QCOMPARE(Widget(w.Form->Label2)->text(), QStringLiteral("No hay Problema"));
    const QImage done = Widget(w.Form->Label2)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTRY_COMPARE_WITH_TIMEOUT(DifferingPixels(Screenshot().copy(label), done), 0, 10000);
  }

  // With Animar on the panel turns from one moment to the next, and the rest
  // of the window stays as it is.
  void animationTurnsThePanelOnly() {
    w.PlotDirectly(QStringLiteral("Sin(X*3)"));
    QTest::mouseClick(Widget(w.Form->CheckBox1), Qt::LeftButton);
    QVERIFY(Widget(w.Form->CheckBox1)->isChecked());
    QTest::qWait(300);
    const QImage first = Screenshot();
    QTest::qWait(300);
    const QImage second = Screenshot();
    QVERIFY(DifferingPixels(first.copy(panel), second.copy(panel)) > 100);
    QImage firstRest = first.copy(form), secondRest = second.copy(form);
    const QRect inForm = Widget(w.Form->GLPanel1)->geometry();
    for (QImage* picture : {&firstRest, &secondRest})
      for (int y = inForm.top(); y <= inForm.bottom(); ++y)
        for (int x = inForm.left(); x <= inForm.right(); ++x) picture->setPixel(x, y, 0);
    QCOMPARE(DifferingPixels(firstRest, secondRest), 0);
  }

  // The about box opens over the window as a window of its own and closes
  // with Enter.
  void aboutBoxOpensAndCloses() {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      shown = QTest::qWaitForWindowExposed(Widget(w.About.get()));
      QTest::keyClick(Widget(w.About.get()), Qt::Key_Return);
    });
    QTest::mouseClick(Widget(w.Form->Button3), Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(!Widget(w.About.get())->isVisible());
  }
};

SURFAXO_WINDOW_TEST_MAIN(WaylandWindowTest)
#include "wayland_window_test.moc"
