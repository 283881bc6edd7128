// The main window: layout, the plot command's paths, the list, the keys, the
// timer and the view controls, on the real widgets and the real GL panel.

#include <QAbstractItemView>
#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QClipboard>
#include <QLineEdit>
#include <QRawFont>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <cmath>

#include "parser_messages.h"
#include "recording_gl_api.h"
#include "qt_window_font.h"
#include "syntax_error_cases.h"
#include "view_cases.h"
#include "window_fixture.h"

namespace {

const QColor Aqua(0, 255, 255), Yellow(255, 255, 0), White(255, 255, 255), Lime(0, 255, 0);

Extended Z(int entry) { return Sampler->PointZ[entry].ToExtended(); }
Extended X(int entry) { return Sampler->PointX[entry].ToExtended(); }
Extended Y(int entry) { return Sampler->PointY[entry].ToExtended(); }

// Frames drawn through the scene seam while it is installed.
class FrameRecorder {
 public:
  FrameRecorder() : FSaved(SceneGL) { SceneGL = &Gl; }
  ~FrameRecorder() { SceneGL = FSaved; }
  int Frames() const {
    return static_cast<int>(std::count_if(Gl.Calls.begin(), Gl.Calls.end(),
                                          [](const GLCall& c) { return c.Op == GLOp::Begin; }));
  }
  RecordingGLApi Gl;

 private:
  GLApi* FSaved;
};

// Lets the paints that showing the window asked for (its own, the panel's
// exposure) run out: returns once 300 ms pass without a frame.
void SettlePaints() {
  FrameRecorder recorder;
  int seen = -1;
  for (int i = 0; i < 20 && seen != recorder.Frames(); ++i) {
    seen = recorder.Frames();
    QTest::qWait(300);
  }
}

}  // namespace

// Variable requests of one plot of a list item: every X and Y in it is asked
// for at the trial and at the pass's first point (ParseCounter).
int RequestsPerPlot(const QString& item) {
  return static_cast<int>(item.count(u'X') + item.count(u'Y')) * ParseCounter::PerPlot;
}

// A shared table's rows as a test's data: each row by its name, the test
// reading the row by its place.
template <class Case, std::size_t N>
void AddRows(const Case (&cases)[N]) {
  QTest::addColumn<int>("row");
  for (std::size_t row = 0; row < N; ++row) QTest::newRow(cases[row].Name) << static_cast<int>(row);
}

class MainWindowTest : public QObject {
  Q_OBJECT

  WindowFixture w;

  // Focuses the expression box and opens its list with a key sent through
  // the X server.
  void OpenTheList(const char* key) {
    QComboBox* combo = Widget(w.Form->ComboBox1);
    combo->setFocus();
    QTRY_VERIFY(combo->lineEdit()->hasFocus());
    QVERIFY(WindowFixture::XDo({"key", key}));
    QTRY_VERIFY(combo->view()->isVisible());
  }

 private slots:
  void init() { QVERIFY(w.Create()); }
  void cleanup() { w.Destroy(); }

  void windowIsBorderlessBlackAndCentred() {
    TForm1& f = *w.Form;
    QVERIFY(Widget(&f)->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(Widget(&f)->size(), QSize(545, 362));
    QCOMPARE(Widget(&f)->windowTitle(), QStringLiteral("Ejemplo de Gráficas Tridimensionales..."));
    QCOMPARE(Widget(&f)->palette().color(QPalette::Window), QColor(Qt::black));
    const QRect screen = Widget(&f)->screen()->geometry();
    QVERIFY(std::abs(Widget(&f)->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(std::abs(Widget(&f)->frameGeometry().center().y() - screen.center().y()) <= 1);
    QCOMPARE(Form1, &f);
  }

  // Assistive technology names the expression box and the track bar by the
  // labels beside them (spaces run together, as a reader speaks them) when
  // they take the focus. (Qt names an editable combo box itself by its text.)
  void controlsAreNamedByTheirLabels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("ComboBox1") << "ComboBox1" << "Label1" << "Ecuación a Gráficar: Z =";
    QTest::newRow("TrackBar1") << "TrackBar1" << "Label3" << "Distancia:";
  }

  void controlsAreNamedByTheirLabels() {
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, accessibleName);
    auto* control = Widget(w.Form.get())->findChild<QWidget*>(name);
    auto* caption = Widget(w.Form.get())->findChild<QLabel*>(label);
    QVERIFY(control && caption);
    QCOMPARE(caption->buddy(), control);
    control->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() != nullptr && control->hasFocus());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QVERIFY(accessible);
    // The inner part that has the focus, if any (an editable combo box's text).
    if (QAccessibleInterface* inner = accessible->focusChild()) accessible = inner;
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
  }

  void controlsSitWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");  // invalid: the style's own
    QTest::addColumn<bool>("bold");
    // Labels that size themselves to their caption are checked for place and
    // fit elsewhere; here only those with fixed bounds.
    QTest::newRow("Label2") << "Label2" << QRect(424, 64, 109, 41) << "No hay Problema..."
                            << Yellow << true;
    QTest::newRow("Button1") << "Button1" << QRect(416, 24, 105, 25) << "&Grafica" << QColor()
                             << false;
    QTest::newRow("Button2") << "Button2" << QRect(8, 72, 121, 33) << "&Cerrar" << QColor()
                             << false;
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(160, 24, 217, 21) << "(X*X+Y*Y)-3"
                               << QColor() << false;
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(240, 104, 97, 17) << "Animar" << Aqua
                               << true;
    QTest::newRow("CheckBox2") << "CheckBox2" << QRect(96, 160, 89, 17) << "Rotar En X" << Lime
                               << true;
    QTest::newRow("CheckBox3") << "CheckBox3" << QRect(96, 184, 89, 17) << "Rotar En Y" << Lime
                               << true;
    QTest::newRow("CheckBox4") << "CheckBox4" << QRect(96, 208, 89, 17) << "Rotar En Z" << Lime
                               << true;
    QTest::newRow("GLPanel1") << "GLPanel1" << QRect(240, 128, 289, 225) << "" << QColor()
                              << false;
    QTest::newRow("TrackBar1") << "TrackBar1" << QRect(16, 280, 150, 45) << "" << QColor()
                               << false;
    QTest::newRow("Button3") << "Button3" << QRect(8, 112, 121, 33) << "&Acerca de..."
                             << QColor() << false;
  }

  void controlsSitWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    QFETCH(bool, bold);
    auto* control = Widget(w.Form.get())->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), Widget(w.Form.get()));
    QCOMPARE(control->geometry(), bounds);
    QString text;
    if (auto* l = qobject_cast<QLabel*>(control)) text = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(control)) text = b->text();
    if (auto* c = qobject_cast<QComboBox*>(control)) text = c->currentText();
    QCOMPARE(text, caption);
    if (colour.isValid()) QCOMPARE(control->palette().color(QPalette::WindowText), colour);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(QFontInfo(control->font()).family(), QString::fromLatin1(WindowFontFamily));
    QCOMPARE(control->font().pixelSize(), 11);
    // The face really drawn: the condensed one, and for bold captions its
    // own bold face, not the regular one made heavier.
    const QRawFont face = QRawFont::fromFont(control->font());
    QCOMPARE(face.familyName(), QString::fromLatin1(WindowFontFamily));
    QCOMPARE(face.styleName(), bold ? QStringLiteral("Condensed Bold") : QStringLiteral("Condensed"));
  }

  void autoSizedLabelsKeepTheirCornerAndFitTheirCaption_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Label1") << "Label1" << QPoint(8, 32)
                            << QStringLiteral("Ecuación a Gráficar:  Z =") << Aqua << true;
    QTest::newRow("Label3") << "Label3" << QPoint(24, 264) << "Distancia:" << White << true;
    QTest::newRow("Label4") << "Label4" << QPoint(192, 56)
                            << QStringLiteral("^__  Prueba Cambiando esta Expresión") << White
                            << false;
  }

  void autoSizedLabelsKeepTheirCornerAndFitTheirCaption() {
    QFETCH(QString, name);
    QFETCH(QPoint, corner);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    QFETCH(bool, bold);
    auto* label = Widget(w.Form.get())->findChild<QLabel*>(name);
    QVERIFY(label);
    auto found = std::find_if(w.Form->Controls().begin(), w.Form->Controls().end(),
                              [&](const auto& c) { return c->Name() == name.toStdString(); });
    QVERIFY(found != w.Form->Controls().end());
    QVERIFY(dynamic_cast<TLabel&>(**found).AutoSize());
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), corner);
    QCOMPARE(label->height(), 13);
    QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(caption));
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QCOMPARE(label->font().bold(), bold);
  }

  // The autosized labels stay close to the widths the layout was drawn
  // with, and clear of their neighbours.
  void autoSizedLabelsStayNearTheirDesignWidths() {
    const struct {
      QLabel* label;
      int design;
    } labels[] = {{Widget(w.Form->Label1), 145}, {Widget(w.Form->Label3), 58},
                  {Widget(w.Form->Label4), 186}};
    for (const auto& l : labels) {
      QVERIFY2(std::abs(l.label->width() - l.design) <= l.design / 10,
               qPrintable(l.label->objectName() + ": " + QString::number(l.label->width())));
    }
    QVERIFY(Widget(w.Form->Label1)->geometry().right() < Widget(w.Form->ComboBox1)->x());
    QVERIFY(Widget(w.Form->Label4)->geometry().right() < Widget(w.Form->Label2)->x());
  }

  void everyCaptionFitsItsControl() {
    TForm1& f = *w.Form;
    for (QCheckBox* box : {Widget(f.CheckBox1), Widget(f.CheckBox2), Widget(f.CheckBox3),
                           Widget(f.CheckBox4)}) {
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
      QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= room.width(),
               qPrintable(box->text()));
      QVERIFY(box->fontMetrics().height() <= box->height());
    }
    for (QPushButton* button : {Widget(f.Button1), Widget(f.Button2), Widget(f.Button3)}) {
      const QString shown = QString(button->text()).remove(u'&');
      QVERIFY2(button->fontMetrics().horizontalAdvance(shown) + 12 <= button->width(),
               qPrintable(shown));
    }
    // Every message the label can show wraps into its three lines.
    const QFontMetrics metrics(Widget(f.Label2)->font());
    QStringList messages = {QStringLiteral("No hay Problema..."), QStringLiteral("No hay Problema")};
    for (int code = 1; code <= 7; ++code)
      messages << QStringLiteral("Error! ") + QString::fromUtf8(ParserErrorMessage(code));
    for (const QString& message : messages) {
      const QRect needed =
          metrics.boundingRect(QRect(0, 0, Widget(f.Label2)->width(), 1000), Qt::TextWordWrap, message);
      QVERIFY2(needed.height() <= Widget(f.Label2)->height() && needed.width() <= Widget(f.Label2)->width(),
               qPrintable(message));
    }
  }

  void tabOrderFollowsTheLayout() {
    TForm1& f = *w.Form;
    const QList<QWidget*> expected = {
        Widget(f.Button1),   Widget(f.Button2),   Widget(f.ComboBox1), Widget(f.CheckBox1),
        Widget(f.CheckBox2), Widget(f.CheckBox3), Widget(f.CheckBox4), Widget(f.TrackBar1),
        Widget(f.Button3),   Widget(f.Button1)};
    Widget(f.Button1)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(Widget(f.Button1)->hasFocus());
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* now = QApplication::focusWidget();
      QVERIFY2(now == expected[i] || expected[i]->isAncestorOf(now),
               qPrintable(QStringLiteral("step %1: %2").arg(i).arg(now ? now->objectName() : "-")));
    }
    // The panel is no tab stop.
    QVERIFY(!(Widget(f.GLPanel1)->focusPolicy() & Qt::TabFocus));
  }

  void startsInTheDescribedState() {
    TForm1& f = *w.Form;
    QCOMPARE(Widget(f.ComboBox1)->count(), 7);
    const QStringList items = {"(X*X+Y*Y)-3",   "Sin(X*X+Y*Y)",      "Cos(X*X+Y*Y)",
                               "Sin(X*X)+Cos(Y*Y)", "cos(X*X)*Sin(Y*Y)", "Atan(X*X+Y*Y)",
                               "Sin(X*3)"};
    for (int i = 0; i < items.size(); ++i) QCOMPARE(Widget(f.ComboBox1)->itemText(i), items[i]);
    QCOMPARE(Widget(f.ComboBox1)->currentIndex(), 0);
    QVERIFY(Widget(f.ComboBox1)->isEditable());
    QCOMPARE(Widget(f.Label2)->text(), QStringLiteral("No hay Problema..."));
    QVERIFY(!Widget(f.CheckBox1)->isChecked() && !Widget(f.CheckBox2)->isChecked() && !Widget(f.CheckBox3)->isChecked());
    QVERIFY(Widget(f.CheckBox4)->isChecked());
    QVERIFY(!f.Timer1->Enabled());
    QCOMPARE(f.Timer1->Interval(), 1u);
    QCOMPARE(Widget(f.TrackBar1)->minimum(), -15);
    QCOMPARE(Widget(f.TrackBar1)->maximum(), 0);
    QCOMPARE(Widget(f.TrackBar1)->value(), -10);
    QCOMPARE(Widget(f.TrackBar1)->tickPosition(), QSlider::TicksBelow);
    QCOMPARE(Widget(f.TrackBar1)->tickInterval(), 1);
    QCOMPARE(f.TrackBar1->SelStart(), -10);
    QCOMPARE(f.TrackBar1->SelEnd(), 0);
    QVERIFY(Widget(f.Button1)->isDefault());
    QCOMPARE(QApplication::focusWidget(), Widget(f.Button1));  // first in the tab order
    QVERIFY(f.Button2->Cancel());
    QCOMPARE(f.GLPanel1->GLFlags(),
             (TPFDFlags{GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL}));
    // Showing selected the first item from code: nothing was plotted.
    QCOMPARE(Sampler->PointCount, 0);
    QCOMPARE(View.RotAngle, 0);
    QCOMPARE(View.RotZ, 1);
    QCOMPARE(View.Distance, -10);
    QVERIFY2(w.Errors.isEmpty(), qPrintable(w.Errors.value(0).second));
  }

  void plotSamplesTheGridAndRedraws() {
    FrameRecorder recorder;
    w.PlotDirectly(QStringLiteral("(X*X+Y*Y)-3"));
    QCOMPARE(Widget(w.Form->Label2)->text(), QStringLiteral("No hay Problema"));
    QCOMPARE(Sampler->PointCount, 8282);
    QCOMPARE(X(1), 2.0L);
    QCOMPARE(Y(1), -2.0L);
    QCOMPARE(Z(1), 5.0L);
    QCOMPARE(Z(8281), 5.0L);
    QCOMPARE(recorder.Frames(), 1);  // the command's own Redraw, before any paint
    QVERIFY(WindowFixture::CursorIsDefault());
    QVERIFY(!w.Form->Timer1->Enabled());
    QVERIFY2(w.Errors.isEmpty(), qPrintable(w.Errors.value(0).second));
    // The frame drew exactly the stored points, entry 1 first.
    std::vector<GLCall> vertices;
    for (const GLCall& c : recorder.Gl.Calls)
      if (c.Op == GLOp::Vertex3f) vertices.push_back(c);
    QCOMPARE(vertices.size(), std::size_t{8281});
    QCOMPARE(vertices.front(), (GLCall{GLOp::Vertex3f, {2, -2, 5, 0}}));
    QCOMPARE(vertices.back(), (GLCall{GLOp::Vertex3f, {-2, 2, 5, 0}}));
  }

  void plottingTwiceGivesTheSamePoints() {
    w.Plot(QStringLiteral("Sin(X*X+Y*Y)"));
    const auto first = Sampler->PointZ;
    w.Plot(QStringLiteral("Sin(X*X+Y*Y)"));
    QCOMPARE(Sampler->PointCount, 8282);
    QVERIFY(Sampler->PointZ == first);
  }

  void plotWithAnimarCheckedRunsTheTimer() {
    Widget(w.Form->CheckBox1)->setChecked(true);
    w.Plot(QStringLiteral("Sin(X*3)"));
    QVERIFY(w.Form->Timer1->Enabled());
  }

  void syntaxErrorsAreReportedInSpanish_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("label");
    for (const SyntaxErrorCase& c : SyntaxErrorCases)
      QTest::newRow(c.Name) << QString::fromStdString(c.Expression) << QString::fromUtf8(c.Line);
  }

  // What the handler test's rows leave to the widgets: the text typed into
  // the Qt box reaches the parser, the message shows in the Qt label, and
  // Qt's cursor is the normal one after (what else stays as it was is the
  // handler test's).
  void syntaxErrorsAreReportedInSpanish() {
    QFETCH(QString, expression);
    QFETCH(QString, label);
    w.Plot(expression);
    QCOMPARE(Widget(w.Form->Label2)->text(), label);
    QCOMPARE(w.Form->FuncionParser1->Funcion, expression.toStdString());
    QVERIFY(WindowFixture::CursorIsDefault());
    QVERIFY2(w.Errors.isEmpty(), qPrintable(w.Errors.value(0).second));
  }

  void evaluationErrorAtTheOriginLeavesTheLabelEmpty() {
    w.Plot(QStringLiteral("Sin(X*3)"));
    const auto before = Sampler->PointZ;
    w.Plot(QStringLiteral("Ln(X*X+Y*Y)"));
    QCOMPARE(Widget(w.Form->Label2)->text(), QString());
    QVERIFY(Sampler->PointZ == before);
    QVERIFY2(w.Errors.isEmpty(), qPrintable(w.Errors.value(0).second));
    QVERIFY(WindowFixture::CursorIsDefault());
  }

  void overflowsAreReportedOnceAndLeaveTheWindowWorking_data() {
    AddRows(OverflowCases);
  }

  // The error box once, the label claiming no success, the cursor and the
  // timer as the plot found them or as after a finished pass.
  void overflowsAreReportedOnceAndLeaveTheWindowWorking() {
    QFETCH(int, row);
    const OverflowCase& c = OverflowCases[row];
    w.Plot(QStringLiteral("Sin(X*3)"));
    const auto before = Sampler->PointZ;
    Widget(w.Form->CheckBox1)->setChecked(c.Animar);
    FrameRecorder recorder;
    // A pass that stops is run straight from here: no repaint draws while
    // it runs, so the frames counted are the command's own.
    if (c.DuringPass)
      w.PlotDirectly(QString::fromStdString(c.Expression));
    else
      w.Plot(QString::fromStdString(c.Expression));
    QCOMPARE(w.Errors.size(), 1);
    QCOMPARE(w.Errors[0].first, QStringLiteral("Surfaxo"));
    QCOMPARE(w.Errors[0].second, QStringLiteral("Floating point overflow."));
    QCOMPARE(Widget(w.Form->Label2)->text(), QString());
    QCOMPARE(Sampler->PointCount, c.PointCount);
    if (c.DuringPass) {
      // The pass stopped at its first point: new X and Y, old Z.
      QCOMPARE(X(1), 2.0L);
      QCOMPARE(Y(1), -2.0L);
      QCOMPARE(Sampler->PointZ[1], before[1]);
      QCOMPARE(Sampler->PointZ[2], before[2]);
      // No redraw from the command itself.
      QCOMPARE(recorder.Frames(), 0);
    } else {
      QVERIFY(Sampler->PointZ == before);
    }
    QVERIFY(WindowFixture::CursorIsDefault());
    QCOMPARE(w.Form->Timer1->Enabled(), c.Animar);
    // A later plot works as usual.
    w.Plot(QStringLiteral("(X*X+Y*Y)-3"));
    QCOMPARE(Sampler->PointCount, 8282);
    QCOMPARE(Widget(w.Form->Label2)->text(), QStringLiteral("No hay Problema"));
    QCOMPARE(w.Form->Timer1->Enabled(), c.Animar);
  }

  void pickingFromTheListWithTheMousePlotsIt() {
    ParseCounter parses(*w.Form);
    QComboBox* combo = Widget(w.Form->ComboBox1);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QRect item = view->visualRect(view->model()->index(6, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("Sin(X*3)"));
    QCOMPARE(parses.Count, ParseCounter::PerPlot);
    QCOMPARE(Sampler->PointCount, 8282);
    QVERIFY(std::fabs(Z(1) - std::sin(6.0L)) < 1e-11L);
    QCOMPARE(Widget(w.Form->Label2)->text(), QStringLiteral("No hay Problema"));
  }

  void eachArrowKeyMoveToAnotherItemPlotsIt() {
    QComboBox* combo = Widget(w.Form->ComboBox1);
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    int plots = 0;
    QString plotted;
    const TNotifyEvent pick = w.Form->ComboBox1->OnClick;
    w.Form->ComboBox1->OnClick = [&, pick](TObject* Sender) {
      pick(Sender);
      ++plots;
      plotted = combo->currentText();
    };
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(plots, 1);
    QCOMPARE(plotted, QStringLiteral("Sin(X*X+Y*Y)"));
    QCOMPARE(QString::fromStdString(w.Form->FuncionParser1->Funcion), plotted);
    QCOMPARE(Sampler->PointCount, 8282);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(plots, 2);
    QCOMPARE(QString::fromStdString(w.Form->FuncionParser1->Funcion),
             QStringLiteral("Cos(X*X+Y*Y)"));
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(plots, 4);
    // Already on the first item: no move, no plot.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(plots, 4);
  }

  void typingAndLeavingTheBoxIsNoPick() {
    ParseCounter parses(*w.Form);
    QComboBox* combo = Widget(w.Form->ComboBox1);
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("Sin(X*3)"));  // the text of another item
    QCOMPARE(combo->currentText(), QStringLiteral("Sin(X*3)"));
    Widget(w.Form->CheckBox1)->setFocus();
    QTRY_VERIFY(Widget(w.Form->CheckBox1)->hasFocus());
    QCOMPARE(parses.Count, 0);
    QCOMPARE(combo->count(), 7);
  }

  void enterInTheBoxPlotsItsTextOnce() {
    ParseCounter parses(*w.Form);
    QComboBox* combo = Widget(w.Form->ComboBox1);
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("Sin(X*3)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(parses.Count, ParseCounter::PerPlot);
    QCOMPARE(Widget(w.Form->Label2)->text(), QStringLiteral("No hay Problema"));
    QCOMPARE(combo->count(), 7);  // nothing added to the list
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(parses.Count, 2 * ParseCounter::PerPlot);
  }

  void altGPlots() {
    ParseCounter parses(*w.Form);
    Widget(w.Form->ComboBox1)->setEditText(QStringLiteral("Sin(X*3)"));
    Widget(w.Form->ComboBox1)->setFocus();
    QTRY_VERIFY(Widget(w.Form->ComboBox1)->hasFocus());
    // A mnemonic presses the button visibly, so the click comes a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(parses.Count, ParseCounter::PerPlot);
    QCOMPARE(Widget(w.Form->Label2)->text(), QStringLiteral("No hay Problema"));
  }

  void escClosesTheWindowUnlessTheListIsOpen() {
    QComboBox* combo = Widget(w.Form->ComboBox1);
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTRY_VERIFY(!combo->view()->isVisible());
    QVERIFY(Widget(w.Form.get())->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!Widget(w.Form.get())->isVisible());
  }

  void cerrarClosesTheWindowAndEndsTheLoop() {
    // Run the application's own loop, as the program does, and press Alt+C
    // in it: the loop must end by itself, not by the safety timeout.
    QTimer::singleShot(0, this, [] {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    });
    QTimer::singleShot(5000, this, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!Widget(w.Form.get())->isVisible());
  }

  void animarSwitchesTheTimerWithoutResampling() {
    w.Plot(QStringLiteral("Sin(X*3)"));
    ParseCounter parses(*w.Form);
    for (const AnimarStep& step : AnimarSteps) {
      QTest::mouseClick(Widget(w.Form->CheckBox1), Qt::LeftButton);
      QCOMPARE(Widget(w.Form->CheckBox1)->isChecked(), step.Checked);
      QCOMPARE(w.Form->Timer1->Enabled(), step.Checked);
      // The timer's own ticks turn the view while it runs.
      if (step.Checked) {
        const int from = View.RotAngle;
        QTRY_VERIFY((View.RotAngle - from + 360) % 360 >= 20);
      }
    }
    QCOMPARE(parses.Count, 0);
  }

  void eachTickTurnsTenDegreesAndDraws_data() {
    AddRows(TickCases);
  }

  void eachTickTurnsTenDegreesAndDraws() {
    QFETCH(int, row);
    const TickCase& tick = TickCases[row];
    FrameRecorder recorder;
    View.RotAngle = tick.From;
    w.Form->Timer1Timer(w.Form->Timer1);
    QCOMPARE(View.RotAngle, tick.To);
    QCOMPARE(recorder.Frames(), 1);
    // The frame turned by the angle it was drawn with.
    auto last = std::find_if(recorder.Gl.Calls.rbegin(), recorder.Gl.Calls.rend(),
                             [](const GLCall& c) { return c.Op == GLOp::Rotatef; });
    QCOMPARE(*last, (GLCall{GLOp::Rotatef, {static_cast<double>(tick.To), 0, 0, 1}}));
  }

  // Only the window's own paints draw the scene: controls repainting
  // themselves (the blinking text cursor, hovered and focused buttons, ticked
  // boxes, the moving thumb) draw nothing, and neither do the view changes.
  void controlsRepaintingThemselvesDrawNoFrame() {
    TForm1& f = *w.Form;
    SettlePaints();
    FrameRecorder recorder;
    Widget(f.ComboBox1)->setFocus();
    QTRY_VERIFY(Widget(f.ComboBox1)->lineEdit()->hasFocus());
    QTest::qWait(1500);  // the text cursor blinks about twice a second
    QCOMPARE(recorder.Frames(), 0);
    for (QPushButton* button : {Widget(f.Button1), Widget(f.Button3), Widget(f.Button2)}) {
      QTest::mouseMove(button);
      button->setFocus();
      QTest::qWait(100);
    }
    QTest::mouseMove(Widget(f.Label2));
    QTest::qWait(100);
    QCOMPARE(recorder.Frames(), 0);
    QTest::mouseClick(Widget(f.CheckBox2), Qt::LeftButton);
    QTest::mouseClick(Widget(f.CheckBox3), Qt::LeftButton);
    QTest::mouseClick(Widget(f.CheckBox4), Qt::LeftButton);
    QCOMPARE(View.RotX, 1);
    QCOMPARE(View.RotY, 1);
    QCOMPARE(View.RotZ, 0);
    Widget(f.TrackBar1)->setFocus();
    QTest::keyClick(Widget(f.TrackBar1), Qt::Key_End);
    QCOMPARE(Widget(f.TrackBar1)->value(), 0);
    QCOMPARE(View.Distance, 0);
    QTest::keyClick(Widget(f.TrackBar1), Qt::Key_Home);
    QCOMPARE(View.Distance, -15);
    QTest::qWait(200);
    QCOMPARE(recorder.Frames(), 0);
    // The next frame shows them.
    f.GLPanel1->Redraw();
    QCOMPARE(recorder.Frames(), 1);
    auto turn = std::find_if(recorder.Gl.Calls.rbegin(), recorder.Gl.Calls.rend(),
                             [](const GLCall& c) { return c.Op == GLOp::Rotatef; });
    QCOMPARE(*turn, (GLCall{GLOp::Rotatef, {0, 1, 1, 0}}));
    auto move = std::find_if(recorder.Gl.Calls.rbegin(), recorder.Gl.Calls.rend(),
                             [](const GLCall& c) { return c.Op == GLOp::Translatef; });
    QCOMPARE(*move, (GLCall{GLOp::Translatef, {0, 0, -15, 0}}));
  }

  void panelResizeSetsTheProjectionAndRepaintsTheWindow() {
    SettlePaints();
    FrameRecorder recorder;
    w.Form->GLPanel1Resize(w.Form->GLPanel1);
    QCOMPARE(recorder.Gl.Calls.size(), std::size_t{4});
    QCOMPARE(recorder.Gl.Calls[2], (GLCall{GLOp::Perspective, {30, 289.0 / 225.0, 1, 100}}));
    QCOMPARE(recorder.Gl.Calls[3], (GLCall{GLOp::Viewport, {0, 0, 289, 225}}));
    // The window's repaint draws a frame.
    QTRY_COMPARE(recorder.Frames(), 1);
  }

  // The open list, driven by keys sent through the X server: each key that
  // moves the highlight to another item puts it into the box and plots it,
  // once; Enter then only closes the list.
  void openListKeysPlotEachItemTheyMoveTo() {
    QComboBox* combo = Widget(w.Form->ComboBox1);
    QAbstractItemView* list = combo->view();
    ParseCounter parses(*w.Form);
    OpenTheList("F4");
    const struct {
      const char* key;
      int item;
    } moves[] = {{"Down", 1}, {"Down", 2}, {"End", 6}, {"Up", 5}, {"Home", 0},
                 {"Next", 6}, {"Prior", 0}};
    int requests = 0;
    for (const auto& move : moves) {
      QVERIFY(WindowFixture::XDo({"key", move.key}));
      QTRY_COMPARE(combo->currentIndex(), move.item);
      requests += RequestsPerPlot(combo->itemText(move.item));
      QTRY_COMPARE(parses.Count, requests);
      QCOMPARE(combo->currentText(), combo->itemText(move.item));
      QCOMPARE(QString::fromStdString(w.Form->FuncionParser1->Funcion), combo->itemText(move.item));
      QVERIFY2(list->isVisible(), move.key);
    }
    // On the first item already: no move, no plot.
    QVERIFY(WindowFixture::XDo({"key", "Up"}));
    QVERIFY(WindowFixture::XDo({"key", "Down", "Return"}));
    QTRY_VERIFY(!list->isVisible());
    QTest::qWait(200);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(parses.Count, requests + RequestsPerPlot(combo->itemText(1)));
    QCOMPARE(Widget(w.Form->Label2)->text(), QStringLiteral("No hay Problema"));
    QVERIFY(Widget(w.Form.get())->isVisible());
  }

  // The mouse over the open list only highlights; Esc closes the list and
  // keeps the item the keys moved to; a click plots.
  void openListMouseHighlightsAndEscKeepsTheItem() {
    QComboBox* combo = Widget(w.Form->ComboBox1);
    QAbstractItemView* list = combo->view();
    ParseCounter parses(*w.Form);
    OpenTheList("alt+Down");
    const auto over = [&](int item) {
      const QPoint at = list->viewport()->mapToGlobal(
          list->visualRect(list->model()->index(item, 0)).center());
      return WindowFixture::XDo({"mousemove", QString::number(at.x()), QString::number(at.y())});
    };
    QVERIFY(over(4));
    QTRY_COMPARE(list->currentIndex().row(), 4);
    QVERIFY(over(5));
    QTRY_COMPARE(list->currentIndex().row(), 5);
    QTest::qWait(200);
    QCOMPARE(parses.Count, 0);
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(WindowFixture::XDo({"key", "Down"}));
    QTRY_COMPARE(combo->currentIndex(), 6);
    QTRY_COMPARE(parses.Count, ParseCounter::PerPlot);
    QVERIFY(WindowFixture::XDo({"key", "Escape"}));
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("Sin(X*3)"));
    QCOMPARE(parses.Count, ParseCounter::PerPlot);
    QVERIFY(Widget(w.Form.get())->isVisible());
    // Reopened, the mouse on an item highlights it; Enter picks it.
    QVERIFY(WindowFixture::XDo({"key", "F4"}));
    QTRY_VERIFY(list->isVisible());
    QVERIFY(over(2));
    QTRY_COMPARE(list->currentIndex().row(), 2);
    QVERIFY(WindowFixture::XDo({"key", "Return"}));
    QTRY_VERIFY(!list->isVisible());
    QTRY_COMPARE(parses.Count, ParseCounter::PerPlot + RequestsPerPlot(combo->itemText(2)));
    QTest::qWait(200);
    QCOMPARE(parses.Count, ParseCounter::PerPlot + RequestsPerPlot(combo->itemText(2)));
    QCOMPARE(combo->currentIndex(), 2);
  }

  // A pasted text reaches the parser whole: up to its limit it plots, one
  // character more is reported as too long, not cut into another error.
  void longPastedTextsReachTheParserWhole_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("label");
    QTest::newRow("32,768, past the toolkit's default") << 32768 << "No hay Problema";
    QTest::newRow("65,534, the longest") << 65534 << "No hay Problema";
    QTest::newRow("65,535") << 65535 << QStringLiteral("Error! Expresión demasiado larga.");
    QTest::newRow("100,000") << 100000 << QStringLiteral("Error! Expresión demasiado larga.");
  }

  void longPastedTextsReachTheParserWhole() {
    QFETCH(int, length);
    QFETCH(QString, label);
    // A valid expression whatever the cut: one term, then blanks.
    const QString text = QStringLiteral("X*Y") + QString(length - 3, u' ');
    QComboBox* combo = Widget(w.Form->ComboBox1);
    combo->setFocus();
    QTRY_VERIFY(combo->lineEdit()->hasFocus());
    combo->lineEdit()->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(combo->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(combo->currentText().size(), length);
    QTest::mouseClick(Widget(w.Form->Button1), Qt::LeftButton);
    QCOMPARE(Widget(w.Form->Label2)->text(), label);
    QCOMPARE(Sampler->PointCount, label.startsWith(u'N') ? 8282 : 0);
    QVERIFY(WindowFixture::CursorIsDefault());
  }
};

SURFAXO_WINDOW_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
