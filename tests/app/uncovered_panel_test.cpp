// The panel uncovered: when a window that lay over it goes away, or the main
// window is unmapped and mapped again, the screen shows the scene again, drawn
// once. The panel is read back from the X server, as a user sees it.

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "window_fixture.h"

class UncoveredPanelTest : public QObject {
  Q_OBJECT

  WindowFixture w;
  int Frames = 0;  // frames the panel drew since the count was last reset

  // The panel's pixels on the screen.
  QImage PanelOnScreen() const {
    QWidget* panel = Widget(w.Form->GLPanel1);
    const QPoint corner = panel->mapToGlobal(QPoint(0, 0));
    return panel->screen()
        ->grabWindow(0, corner.x(), corner.y(), panel->width(), panel->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  // Keeps a picture for a person to look at, when SURFAXO_TEST_PICTURES
  // names a folder.
  static void Keep(const QImage& picture, const QString& name) {
    const QString folder = qEnvironmentVariable("SURFAXO_TEST_PICTURES");
    if (!folder.isEmpty() && QDir().mkpath(folder)) picture.save(folder + u'/' + name + ".png");
  }

  // Plots with Animar off and returns the panel once the screen holds it.
  QImage PlottedPanel() {
    w.Plot(QStringLiteral("Sin(X*X+Y*Y)"));
    QTest::qWait(300);
    return PanelOnScreen();
  }

  // The centre of a widget, on the screen.
  static QStringList MouseTo(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())};
  }

 private slots:
  void init() {
    QVERIFY(w.Create());
    Frames = 0;
    TNotifyEvent draw = w.Form->GLPanel1->OnGLDraw;
    w.Form->GLPanel1->OnGLDraw = [this, draw](TObject* Sender) {
      ++Frames;
      draw(Sender);
    };
  }
  void cleanup() { w.Destroy(); }

  void anotherProgramsWindowGoneShowsThePanelAgain() {
    const QImage before = PlottedPanel();
    QVERIFY(before != QImage(before.size(), before.format()));  // not blank
    const QPoint corner = Widget(w.Form->GLPanel1)->mapToGlobal(QPoint(40, 40));
    QProcess cover;
    cover.start(QStringLiteral("xmessage"),
                {"-geometry", QStringLiteral("200x140+%1+%2").arg(corner.x()).arg(corner.y()),
                 "Covering the panel"});
    QVERIFY(cover.waitForStarted());
    QTRY_VERIFY(PanelOnScreen() != before);
    QTest::qWait(200);
    const QImage covered = PanelOnScreen();
    Frames = 0;
    cover.kill();
    cover.waitForFinished();
    QTRY_VERIFY(PanelOnScreen() == before);
    QTest::qWait(300);
    QCOMPARE(Frames, 1);
    Keep(before, "1-before"), Keep(covered, "2-covered"), Keep(PanelOnScreen(), "3-uncovered");
  }

  void unmappedAndMappedAgainShowsThePanelAgain() {
    const QImage before = PlottedPanel();
    const QString id = QString::number(Widget(w.Form.get())->winId());
    Frames = 0;
    QVERIFY(WindowFixture::XDo({"windowunmap", "--sync", id}));
    QVERIFY(WindowFixture::XDo({"windowmap", "--sync", id}));
    QTRY_VERIFY(PanelOnScreen() == before);
    QTest::qWait(300);
    QCOMPARE(Frames, 1);
  }

  void aboutBoxClosedWithTheMouseShowsThePanelAgain() {
    const QImage before = PlottedPanel();
    QImage covered;
    QTimer::singleShot(0, this, [&] {
      QTRY_VERIFY(Widget(w.About.get())->isVisible() && PanelOnScreen() != before);
      covered = PanelOnScreen();
      Frames = 0;
      QVERIFY(WindowFixture::XDo(MouseTo(Widget(w.About->OKButton)) + QStringList{"click", "1"}));
    });
    QTest::mouseClick(Widget(w.Form->Button3), Qt::LeftButton);  // returns once the box is closed
    QVERIFY(!covered.isNull());
    QTRY_VERIFY(PanelOnScreen() == before);
    QTest::qWait(300);
    QCOMPARE(Frames, 1);
  }

  // A pass stopped by an overflow draws nothing; once its message box is
  // gone the panel shows one frame of what the stopped pass left.
  void overflowBoxGoneShowsTheStoredPoints() {
    const QImage before = PlottedPanel();
    Application->ShowError = [](const std::string& Title, const std::string& Message) {
      QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(Title),
                            QString::fromStdString(Message));
    };
    QString message;
    QTimer::singleShot(0, this, [&] {
      QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      message = box->text();
      QTRY_VERIFY(PanelOnScreen() != before);
      Keep(PanelOnScreen(), "overflow-covered");
      Frames = 0;
      QVERIFY(WindowFixture::XDo(MouseTo(box->buttons().value(0)) + QStringList{"click", "1"}));
    });
    w.Plot(QStringLiteral("Exp(X*100)"));
    QCOMPARE(message, QStringLiteral("Floating point overflow."));
    QCOMPARE(Sampler->PointCount, 1);
    QTRY_COMPARE(Frames, 1);
    QTest::qWait(300);
    QCOMPARE(Frames, 1);
    const QImage shown = PanelOnScreen();
    Keep(shown, "overflow-uncovered");
    // The same frame, drawn again from what is stored.
    w.Form->GLPanel1->Redraw();
    QCOMPARE(PanelOnScreen(), shown);
    QVERIFY(shown != before);
  }
};

SURFAXO_WINDOW_TEST_MAIN(UncoveredPanelTest)
#include "uncovered_panel_test.moc"
