// The main window under a real window manager (openbox, which
// under_window_manager.sh starts on an X server of its own): where the
// overflow box lands, and that nothing is drawn while the window is minimised.

#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "rendered_view.h"
#include "window_fixture.h"

class WindowManagerTest : public QObject {
  Q_OBJECT

  WindowFixture w;
  int Frames = 0;  // frames the panel drew since the count was last reset

  // The panel's own X window, as the server holds it: where the window
  // manager put the main window is its business.
  QImage PanelOnScreen() const {
    QWidget* panel = Widget(w.Form->GLPanel1);
    return panel->screen()
        ->grabWindow(panel->winId(), 0, 0, panel->width(), panel->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  // The main window's X window, for xdotool.
  QString WindowId() const { return QString::number(Widget(w.Form.get())->winId()); }

 private slots:
  void init() {
    Frames = 0;
    QVERIFY(w.Create([this](TForm1& form) {
      form.GLPanel1->OnGLDraw = [this, &form](TObject* Sender) {
        ++Frames;
        form.GLPanel1GLDraw(Sender);
      };
    }));
  }
  void cleanup() { w.Destroy(); }

  // The application object's own error box, not the tests' recorder: its
  // face (the window manager's title bar aside) lies centred over the main
  // window.
  void overflowBoxIsCentredOverTheWindow() {
    Application->ShowError = [](const std::string& Title, const std::string& Message) {
      Application->ErrorBox(Title, Message);
    };
    QPoint boxCentre, formCentre;
    QString message;
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(QTest::qWaitForWindowExposed(box));
      QTest::qWait(300);  // the window manager has placed it by now
      message = box->text();
      boxCentre = box->geometry().center();
      formCentre = Widget(w.Form.get())->geometry().center();
      box->accept();
    });
    w.Plot(QStringLiteral("Exp(X*100)"));
    QCOMPARE(message, QStringLiteral("Floating point overflow."));
    QVERIFY2((boxCentre - formCentre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box centred at %1,%2, window at %3,%4")
                            .arg(boxCentre.x())
                            .arg(boxCentre.y())
                            .arg(formCentre.x())
                            .arg(formCentre.y())));
  }

  // Minimised, the animation still turns the view but draws nothing; shown
  // again, the window draws the view as it has turned meanwhile.
  void minimisedWindowDrawsNoFrames() {
    const QString sample = QStringLiteral("Sin(X*X+Y*Y)");
    w.Plot(sample);
    QTest::mouseClick(Widget(w.Form->CheckBox1), Qt::LeftButton);
    QTRY_VERIFY(Frames > 5);

    QVERIFY(WindowFixture::XDo({QStringLiteral("windowminimize"), QStringLiteral("--sync"), WindowId()}));
    QTRY_VERIFY(!Widget(w.Form.get())->windowHandle()->isExposed());
    QTest::qWait(100);
    Frames = 0;
    const int angle = View.RotAngle;
    QTest::qWait(500);
    QCOMPARE(Frames, 0);
    QVERIFY(View.RotAngle != angle);

    // Stopped while minimised, so that the view holds still once shown.
    QTest::mouseClick(Widget(w.Form->CheckBox1), Qt::LeftButton);
    QVERIFY(!w.Form->Timer1->Enabled());
    QVERIFY(WindowFixture::XDo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), WindowId()}));
    QTRY_VERIFY(Widget(w.Form.get())->windowHandle()->isExposed());
    QTRY_VERIFY(Frames >= 1);
    QTest::qWait(300);

    QCOMPARE(DifferingPixels(PanelOnScreen(), RenderedView(sample, View.RotAngle)), 0);
  }
};

SURFAXO_WINDOW_TEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
