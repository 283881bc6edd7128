#include "unit1.h"

#include <QLineEdit>

#include "application.h"
#include "opengl_api.h"
#include "parser_messages.h"
#include "plot_command.h"
#include "scene_renderer.h"
#include "toolkit/screen_cursor.h"
#include "toolkit/window_font.h"
#include "ui_unit1.h"
#include "unit2.h"

TForm1* Form1 = nullptr;
std::unique_ptr<SurfaceSampler> Sampler;
ViewState View;

namespace {
OpenGLApi RealGL;
}  // namespace

GLApi* SceneGL = &RealGL;

Real48 EvaluateAt(Real48 X, Real48 Y) { return Sampler->EvaluateAt(X, Y); }

std::string FuncionText(const QString& text) { return text.toLatin1().toStdString(); }

TForm1::TForm1(QWidget* Owner)
    : TForm(Owner), FLayout(std::make_unique<Ui::TForm1>()),
      FParser(std::make_unique<TFuncionParser>()) {
  Form1 = this;
  setFont(WindowFont());
  FLayout->setupUi(this);

  Label1 = FLayout->Label1;
  Button1 = FLayout->Button1;
  Label2 = FLayout->Label2;
  Button2 = FLayout->Button2;
  FuncionParser1 = FParser.get();
  ComboBox1 = FLayout->ComboBox1;
  Timer1 = new TTimer(this);
  CheckBox1 = FLayout->CheckBox1;
  CheckBox2 = FLayout->CheckBox2;
  CheckBox3 = FLayout->CheckBox3;
  CheckBox4 = FLayout->CheckBox4;
  GLPanel1 = FLayout->GLPanel1;
  TrackBar1 = FLayout->TrackBar1;
  Label3 = FLayout->Label3;
  Button3 = FLayout->Button3;
  Label4 = FLayout->Label4;

  // What the layout file cannot hold.
  Button2->SetCancel(true);
  Timer1->SetInterval(1);
  Timer1->SetEnabled(false);
  GLPanel1->SetGLFlags({GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL});
  // The panel's size and Distancia's range and start are the scene's, which
  // surfaxo-eval's pictures and page share.
  GLPanel1->resize(PanelWidth, PanelHeight);
  TrackBar1->setRange(DistanceFar, DistanceNear);
  TrackBar1->setValue(ViewState{}.Distance);
  TrackBar1->SetSelStart(-10);
  TrackBar1->SetSelEnd(0);
  // Each control fills its own rectangle before it paints, in the form's
  // black (the edit field in its own white, the track bar in the grey its
  // layout gives it): a control that repaints itself (the blinking text
  // cursor, a hovered button, a ticked box, the moving thumb) then leaves the
  // form alone, whose paint draws the scene.
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control == GLPanel1 || control == TrackBar1) continue;
    control->setBackgroundRole(QPalette::Window);
    control->setAutoFillBackground(true);
  }
  ComboBox1->lineEdit()->setAutoFillBackground(true);

  Sampler = std::make_unique<SurfaceSampler>(*FuncionParser1);
  // The plot's trial and every grid point are asked of the unit's EvaluateAt.
  Sampler->EvaluatePoint = EvaluateAt;
  View = ViewState{};

  WireEvents();
}

TForm1::~TForm1() {
  FuncionParser1->OnPideVariable = nullptr;
  FuncionParser1->OnParserError = nullptr;
  Sampler.reset();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::WireEvents() {
  // Every handler that Qt calls runs guarded: an exception leaving it goes to
  // the application object instead of unwinding through Qt.
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([&] { Button1Click(Button1); }); });
  connect(ComboBox1, &TComboBox::Click, this, [this] { Guarded([&] { Button1Click(ComboBox1); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([&] { Button2Click(Button2); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Guarded([&] { Button3Click(Button3); }); });
  connect(CheckBox1, &TCheckBox::Click, this, [this] { Guarded([&] { CheckBox1Click(CheckBox1); }); });
  connect(CheckBox2, &TCheckBox::Click, this, [this] { Guarded([&] { CheckBox2Click(CheckBox2); }); });
  connect(CheckBox3, &TCheckBox::Click, this, [this] { Guarded([&] { CheckBox3Click(CheckBox3); }); });
  connect(CheckBox4, &TCheckBox::Click, this, [this] { Guarded([&] { CheckBox4Click(CheckBox4); }); });
  connect(TrackBar1, &TTrackBar::Change, this, [this] { Guarded([&] { TrackBar1Change(TrackBar1); }); });
  connect(Timer1, &TTimer::Timer, this, [this] { Guarded([&] { Timer1Timer(Timer1); }); });

  // The components' own events. They fire from inside Redraw and Parse,
  // which guarded handlers call, or from the panel's resize notification.
  GLPanel1->OnGLInit = [this](TObject* Sender) { GLPanel1GLInit(Sender); };
  GLPanel1->OnResize = [this](TObject* Sender) { GLPanel1Resize(Sender); };
  GLPanel1->OnGLDraw = [this](TObject* Sender) { GLPanel1GLDraw(Sender); };
  FuncionParser1->OnParserError = [this](TObject* Sender, int ParseError) {
    FuncionParser1ParserError(Sender, ParseError);
  };
  FuncionParser1->OnPideVariable = [this](TObject* Sender, std::string_view Variable,
                                          Extended& Valor, bool& Found) {
    FuncionParser1PideVariable(Sender, Variable, Valor, Found);
  };
}

void TForm1::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  Guarded([&] { FormShow(this); });
}

void TForm1::paintEvent(QPaintEvent*) {
  Guarded([&] { FormPaint(this); });
}

// The plot command: checks the expression once at the origin, then samples
// it and shows the new points.
void TForm1::Button1Click(TObject*) {
  Label2->setText(QString());
  FuncionParser1->Funcion = FuncionText(ComboBox1->currentText());
  const PlotOutcome outcome = RunPlot(*Sampler, [this] {
    Screen.SetCursor(crHourGlass);
    Timer1->SetEnabled(false);
    ComputePoints();
  });
  switch (outcome) {
    case PlotOutcome::TrialFailed:
      // A syntax error has put its message into Label2; an evaluation error
      // at the origin leaves it empty. Either way nothing else changes.
      return;
    case PlotOutcome::TrialOverflow:
      // Nothing was touched yet; the application object reports it.
      throw EOverflow();
    case PlotOutcome::PassOverflow:
      // The message box still reports it, and the points stay as the stopped
      // pass left them, not redrawn until the next paint. But the label must
      // not claim success, and the cursor and the animation come back as
      // after a finished pass.
      Label2->setText(QString());
      Timer1->SetEnabled(CheckBox1->isChecked());
      Screen.SetCursor(crDefault);
      throw EOverflow();
    case PlotOutcome::Complete:
      break;
  }
  Timer1->SetEnabled(CheckBox1->isChecked());
  GLPanel1->Redraw();
  Screen.SetCursor(crDefault);
}

void TForm1::ComputePoints() {
  FuncionParser1->Funcion = FuncionText(ComboBox1->currentText());
  Label2->setText(QStringLiteral("No hay Problema"));
  Sampler->ComputePoints();
}

void TForm1::Button2Click(TObject*) { Close(); }

void TForm1::FuncionParser1ParserError(TObject*, int ParseError) {
  Label2->setText(QString::fromStdString(ParserErrorLine(ParseError)));
}

void TForm1::FuncionParser1PideVariable(TObject*, std::string_view Variable, Extended& Valor,
                                        bool& Found) {
  Sampler->PideVariable(Variable, Valor, Found);
}

void TForm1::FormShow(TObject*) {
  // Selecting from code is not a pick: nothing is plotted.
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setEditText(ComboBox1->itemText(0));
}

void TForm1::GLPanel1GLInit(TObject*) { SceneGLInit(*SceneGL); }

void TForm1::GLPanel1Resize(TObject*) {
  const qreal ratio = GLPanel1->devicePixelRatioF();
  SceneResize(*SceneGL, qRound(GLPanel1->width() * ratio), qRound(GLPanel1->height() * ratio));
  // A new context draws points of one pixel; the size is set only when the
  // screen asks for another, so a 1x screen gets exactly the calls it always had.
  if (const int pointSize = ScenePointSize(ratio); pointSize != FPointSize) {
    SceneGL->PointSize(static_cast<float>(pointSize));
    FPointSize = pointSize;
  }
  // The whole window, not just the panel: its paint event redraws the scene
  // with the new projection.
  update();
}

void TForm1::GLPanel1GLDraw(TObject*) { SceneDraw(*SceneGL, View, *Sampler); }

void TForm1::Timer1Timer(TObject*) {
  AdvanceRotation(View);
  // The view turns on while nobody can see it, but no frame is drawn: the
  // first paint once the window shows again draws the view as it is then.
  if (GLPanel1->OnScreen()) GLPanel1->Redraw();
}

void TForm1::CheckBox1Click(TObject*) { Timer1->SetEnabled(CheckBox1->isChecked()); }

// The axis boxes and the track bar only change the view settings; the next
// frame shows them.
void TForm1::CheckBox2Click(TObject*) { View.RotX = CheckBox2->isChecked() ? 1 : 0; }
void TForm1::CheckBox3Click(TObject*) { View.RotY = CheckBox3->isChecked() ? 1 : 0; }
void TForm1::CheckBox4Click(TObject*) { View.RotZ = CheckBox4->isChecked() ? 1 : 0; }
void TForm1::TrackBar1Change(TObject*) { View.Distance = TrackBar1->value(); }

void TForm1::FormPaint(TObject*) { GLPanel1->Redraw(); }

void TForm1::Button3Click(TObject*) { AboutBox->ShowModal(); }
