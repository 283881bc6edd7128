// The about box: layout, pictures, and its modal showing from the main
// window (OK and Enter close it, Esc does not).

#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

#include "qt_window_font.h"
#include "window_fixture.h"

// QtTest calls init before and cleanup after each test function, and for each data row too, so a
// test runs between the fixture's Create and Destroy and need not restore the windows itself.
class AboutBoxTest : public QObject {
  Q_OBJECT

  WindowFixture w;

  // Presses "&Acerca de..." and runs inside on the shown box; returns once
  // the box is closed again (inside must close it).
  void WhileShown(const std::function<void(TAboutBox&)>& inside) {
    bool ran = false;
    // Queued before the click, because the click does not return while the box is open: the box's
    // own modal loop is what runs this callback.
    QTimer::singleShot(0, this, [&] {
      ran = true;
      inside(*w.About);
    });
    QTest::mouseClick(Widget(w.Form->Button3), Qt::LeftButton);
    // Stays false if the click came back without the callback having run. A failure here leaves
    // this helper only; the calling test goes on.
    QVERIFY(ran);
    QVERIFY(!Widget(w.About.get())->isVisible());
  }

 private slots:
  // When init fails, QtTest skips the test function.
  void init() { QVERIFY(w.Create()); }
  void cleanup() { w.Destroy(); }

  void boxIsBorderlessPaleYellowAndHidden() {
    TAboutBox& a = *w.About;
    QCOMPARE(AboutBox, &a);
    QVERIFY(!Widget(&a)->isVisible());
    QVERIFY(Widget(&a)->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(Widget(&a)->size(), QSize(298, 213));
    QCOMPARE(Widget(&a)->windowTitle(), QStringLiteral("Acerca De ..."));
    QCOMPARE(Widget(&a)->palette().color(QPalette::Window), QColor(255, 255, 204));
    QCOMPARE(QFontInfo(Widget(&a)->font()).family(), QString::fromLatin1(WindowFontFamily));
    QCOMPARE(Widget(&a)->font().pixelSize(), 11);
  }

  // Bounds are relative to the parent named in the row. An invalid colour, QColor(), marks a
  // control whose text colour is not compared.
  void controlsSitWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("style");  // b bold, i italic, u underline
    QTest::addColumn<QColor>("colour");
    const QColor text(Qt::black), maroon(128, 0, 0);
    QTest::newRow("Panel1") << "Panel1" << "AboutBox" << QRect(8, 8, 281, 161) << "" << ""
                            << QColor();
    QTest::newRow("ProgramIcon") << "ProgramIcon" << "Panel1" << QRect(2, 2, 277, 157) << ""
                                 << "" << QColor();
    QTest::newRow("ProductName") << "ProductName" << "Panel1" << QRect(88, 16, 184, 13)
                                 << "Surfaxo" << "b" << text;
    QTest::newRow("Version") << "Version" << "Panel1" << QRect(168, 72, 65, 13) << "Version 1.1"
                             << "b" << text;
    QTest::newRow("MakerLabel") << "MakerLabel" << "Panel1" << QRect(33, 120, 216, 13)
                                << "Hecho por el equipo de Surfaxo" << "bi" << text;
    QTest::newRow("Image1") << "Image1" << "Panel1" << QRect(16, 32, 105, 89) << "" << ""
                            << QColor();
    QTest::newRow("Label1") << "Label1" << "Panel1" << QRect(74, 136, 127, 13)
                            << "surfaxo@example.org" << "bu" << maroon;
    QTest::newRow("Label2") << "Label2" << "Panel1" << QRect(160, 32, 72, 13) << "con OpenGL"
                            << "b" << text;
    QTest::newRow("OKButton") << "OKButton" << "AboutBox" << QRect(111, 180, 75, 25) << "OK"
                              << "" << QColor();
  }

  void controlsSitWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QFETCH(QString, caption);
    QFETCH(QString, style);
    QFETCH(QColor, colour);
    // The search goes through all levels, so controls inside Panel1 are found from the box as
    // well; the parent is checked separately below.
    auto* control = Widget(w.About.get())->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), bounds);
    // The widget's class decides which checks apply. For a control that is neither a label nor a
    // push button, the caption column is not compared.
    if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), caption);
      QVERIFY(!label->autoFillBackground());  // transparent over the picture
      // The caption fits its bounds.
      QVERIFY(label->fontMetrics().horizontalAdvance(caption) <= bounds.width());
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), caption);
    // A letter missing from the style is checked too: "b" asks for bold and also for neither
    // italic nor underline.
    QCOMPARE(control->font().bold(), style.contains(u'b'));
    QCOMPARE(control->font().italic(), style.contains(u'i'));
    QCOMPARE(control->font().underline(), style.contains(u'u'));
    if (colour.isValid()) QCOMPARE(control->palette().color(QPalette::WindowText), colour);
  }

  void picturesAreStretchedOverTheirBounds() {
    TAboutBox& a = *w.About;
    QCOMPARE(a.Panel1->BevelOuter(), bvLowered);
    QCOMPARE(a.Panel1->BevelInner(), bvRaised);
    // The bitmap fills the panel inside its border. By the layout rows, Panel1 is 281 by 161 and
    // the bitmap lies at 2, 2 with 277 by 157: a border of 2 on every side, as 281 - 4 = 277 and
    // 161 - 4 = 157.
    QCOMPARE(Widget(a.ProgramIcon)->geometry(),
             Widget(a.Panel1)->rect().adjusted(a.Panel1->BorderWidth(), a.Panel1->BorderWidth(),
                                       -a.Panel1->BorderWidth(), -a.Panel1->BorderWidth()));
    QCOMPARE(Widget(a.ProgramIcon)->Bitmap().size(), QSize(80, 60));
    QCOMPARE(Widget(a.ProgramIcon)->Bitmap().format(), QImage::Format_RGB888);
    QVERIFY(Widget(a.Image1)->HasDrawing());
    // The bitmap lies beneath everything else in the panel.
    QCOMPARE(Widget(a.Panel1)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(),
             Widget(a.ProgramIcon));
    // Seen on screen, the drawing is not just the background.
    Widget(&a)->show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(&a)));
    // Both captures have Image1's size, 105 by 89, so a difference between them comes from the
    // pixels and not from the dimensions.
    const QImage shown = Widget(a.Image1)->grab().toImage();
    const QImage blank = Widget(a.ProgramIcon)->grab(Widget(a.Image1)->geometry()).toImage();
    QVERIFY(shown != blank);
    Widget(&a)->hide();
  }

  void okButtonClosesTheModalBoxWithResultOne() {
    int result = -1;
    // Has to be queued first, since ShowModal returns only after the box is closed.
    QTimer::singleShot(0, this, [&] { QTest::mouseClick(Widget(w.About->OKButton), Qt::LeftButton); });
    result = w.About->ShowModal();
    QCOMPARE(result, 1);
    QVERIFY(!Widget(w.About.get())->isVisible());
  }

  void closingTheModalBoxGivesCancel() {
    // Closes the window itself without going through OK, so ShowModal must give mrCancel instead
    // of OK's 1.
    QTimer::singleShot(0, this, [&] { Widget(w.About.get())->close(); });
    QCOMPARE(w.About->ShowModal(), mrCancel);
    QVERIFY(!Widget(w.About.get())->isVisible());
  }

  void shownModallyAndCentredFromTheMainWindow() {
    QRect first;
    bool modal = false;
    WhileShown([&](TAboutBox& a) {
      first = Widget(&a)->frameGeometry();
      // Kept in a variable and checked after the box is closed: a failing QVERIFY in here would
      // return before the click on OK and leave the modal loop running.
      modal = QApplication::activeModalWidget() == Widget(&a);
      QTest::mouseClick(Widget(a.OKButton), Qt::LeftButton);
    });
    QVERIFY(modal);
    const QRect screen = Widget(w.Form.get())->screen()->geometry();
    // QRect::center rounds to whole pixels, hence the tolerance of one: a width of 298 from 0
    // covers pixels 0 to 297, and the middle, 148.5, becomes 148.
    QVERIFY(std::abs(first.center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(first.center().y() - screen.center().y()) <= 1);
    // The main window takes input again.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Shown again: the same box, in the same place, with the same texts.
    QRect second;
    QString product;
    WhileShown([&](TAboutBox& a) {
      second = Widget(&a)->frameGeometry();
      product = Widget(a.ProductName)->text();
      QTest::mouseClick(Widget(a.OKButton), Qt::LeftButton);
    });
    QCOMPARE(second, first);
    QCOMPARE(product, QStringLiteral("Surfaxo"));
  }

  void escDoesNotCloseItEnterDoes() {
    bool active = false;
    bool openAfterEsc = false;
    WhileShown([&](TAboutBox& a) {
      Widget(&a)->activateWindow();
      // The keys below go to the application's focus widget, which belongs to the active window,
      // so the box has to be active first.
      active = QTest::qWaitForWindowActive(Widget(&a));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      // Gives a close set off by Esc time to take effect; read at once, the box might still count
      // as open.
      QTest::qWait(50);
      openAfterEsc = Widget(&a)->isVisible();
      // Also ends the modal loop, without which WhileShown would not return.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QVERIFY(active);
    QVERIFY(openAfterEsc);
    QVERIFY(Widget(w.Form.get())->isVisible());  // Esc did not reach the main window either
  }

  void altAOpensIt() {
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
      // The mnemonic's click comes a moment after the key.
      QTimer::singleShot(300, this, [&] {
        // Read before the click on OK, which hides the box again.
        shown = Widget(w.About.get())->isVisible();
        Widget(w.About->OKButton)->click();
      });
    });
    // The focus is on a button other than Button3, which opens the box, so the shortcut has to
    // work from elsewhere in the window.
    Widget(w.Form->Button1)->setFocus();
    QTest::keyClick(Widget(w.Form.get()), Qt::Key_A, Qt::AltModifier);
    // Keeps events running until the condition holds or the time is up, so it does not matter
    // whether the key click returns before or after the box has opened.
    QTRY_VERIFY(shown);
    QTRY_VERIFY(!Widget(w.About.get())->isVisible());
  }
};

SURFAXO_WINDOW_TEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
