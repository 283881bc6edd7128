#include "unit1.h"

#include <cmath>

#include "context_gl.h"
#include "parser_messages.h"
#include "plot_command.h"
#include "scene_renderer.h"
#include "toolkit/screen_cursor.h"
#include "unit1_form.h"
#include "unit2.h"
#include "utf8_text.h"

TForm1* Form1 = nullptr;
std::unique_ptr<SurfaceSampler> Sampler;
ViewState View;

GLApi* SceneGL = &ContextGL();

Real48 EvaluateAt(Real48 X, Real48 Y) { return Sampler->EvaluateAt(X, Y); }

std::string FuncionText(std::string_view text) {
  std::string latin1;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character character = ReadUtf8(text.substr(i));
    if (character.CodePoint <= 0xFF) {
      latin1 += static_cast<char>(character.CodePoint);
    } else {
      // One "?" for each UTF-16 unit the character takes, as the window's
      // text held it.
      latin1.append(character.CodePoint > 0xFFFF ? 2 : 1, '?');
    }
    i += character.Length;
  }
  return latin1;
}

TForm1::TForm1() : TForm(Form1Layout::Form), FParser(std::make_unique<TFuncionParser>()) {
  Form1 = this;
  // Made in the order they are stacked on the form.
  Label1 = Add(Form1Layout::Label1);
  Label2 = Add(Form1Layout::Label2);
  Label3 = Add(Form1Layout::Label3);
  Label4 = Add(Form1Layout::Label4);
  Button1 = Add(Form1Layout::Button1);
  Button2 = Add(Form1Layout::Button2);
  ComboBox1 = Add(Form1Layout::ComboBox1);
  CheckBox1 = Add(Form1Layout::CheckBox1);
  CheckBox2 = Add(Form1Layout::CheckBox2);
  CheckBox3 = Add(Form1Layout::CheckBox3);
  CheckBox4 = Add(Form1Layout::CheckBox4);
  GLPanel1 = Add(Form1Layout::GLPanel1);
  TrackBar1 = Add(Form1Layout::TrackBar1);
  Button3 = Add(Form1Layout::Button3);
  Timer1 = Add(Form1Layout::Timer1);
  FuncionParser1 = FParser.get();
  EndLayout();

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
  auto handler = [this](void (TForm1::*Handler)(TObject*)) {
    return [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
  };
  Button1->OnClick = handler(&TForm1::Button1Click);
  ComboBox1->OnClick = handler(&TForm1::Button1Click);
  Button2->OnClick = handler(&TForm1::Button2Click);
  Button3->OnClick = handler(&TForm1::Button3Click);
  CheckBox1->OnClick = handler(&TForm1::CheckBox1Click);
  CheckBox2->OnClick = handler(&TForm1::CheckBox2Click);
  CheckBox3->OnClick = handler(&TForm1::CheckBox3Click);
  CheckBox4->OnClick = handler(&TForm1::CheckBox4Click);
  TrackBar1->OnChange = handler(&TForm1::TrackBar1Change);
  Timer1->OnTimer = handler(&TForm1::Timer1Timer);
  OnShow = handler(&TForm1::FormShow);
  OnPaint = handler(&TForm1::FormPaint);

  // The components' own events. They fire from inside Redraw and Parse,
  // which handlers call, or from the panel's resize notification.
  GLPanel1->OnGLInit = handler(&TForm1::GLPanel1GLInit);
  GLPanel1->OnResize = handler(&TForm1::GLPanel1Resize);
  GLPanel1->OnGLDraw = handler(&TForm1::GLPanel1GLDraw);
  FuncionParser1->OnParserError = [this](TObject* Sender, int ParseError) {
    FuncionParser1ParserError(Sender, ParseError);
  };
  FuncionParser1->OnPideVariable = [this](TObject* Sender, std::string_view Variable,
                                          Extended& Valor, bool& Found) {
    FuncionParser1PideVariable(Sender, Variable, Valor, Found);
  };
}

// The plot command: checks the expression once at the origin, then samples
// it and shows the new points.
void TForm1::Button1Click(TObject*) {
  Label2->SetCaption("");
  FuncionParser1->Funcion = FuncionText(ComboBox1->Text());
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
      Label2->SetCaption("");
      Timer1->SetEnabled(CheckBox1->Checked());
      Screen.SetCursor(crDefault);
      throw EOverflow();
    case PlotOutcome::Complete:
      break;
  }
  Timer1->SetEnabled(CheckBox1->Checked());
  GLPanel1->Redraw();
  Screen.SetCursor(crDefault);
}

void TForm1::ComputePoints() {
  FuncionParser1->Funcion = FuncionText(ComboBox1->Text());
  Label2->SetCaption("No hay Problema");
  Sampler->ComputePoints();
}

void TForm1::Button2Click(TObject*) { Close(); }

void TForm1::FuncionParser1ParserError(TObject*, int ParseError) {
  Label2->SetCaption(ParserErrorLine(ParseError));
}

void TForm1::FuncionParser1PideVariable(TObject*, std::string_view Variable, Extended& Valor,
                                        bool& Found) {
  Sampler->PideVariable(Variable, Valor, Found);
}

void TForm1::FormShow(TObject*) {
  // Selecting from code is not a pick: nothing is plotted.
  ComboBox1->SetItemIndex(0);
}

void TForm1::GLPanel1GLInit(TObject*) { SceneGLInit(*SceneGL); }

void TForm1::GLPanel1Resize(TObject*) {
  const double ratio = GLPanel1->PixelRatio();
  SceneResize(*SceneGL, static_cast<int>(std::lround(GLPanel1->Width() * ratio)),
              static_cast<int>(std::lround(GLPanel1->Height() * ratio)));
  // A new context draws points of one pixel; the size is set only when the
  // screen asks for another, so at a scale of 1 no PointSize call is made:
  // the frames the scene tests record and compare depend on that.
  if (const int pointSize = ScenePointSize(ratio); pointSize != FPointSize) {
    SceneGL->PointSize(static_cast<float>(pointSize));
    FPointSize = pointSize;
  }
  // The whole window, not just the panel: its paint redraws the scene with
  // the new projection.
  Invalidate();
}

void TForm1::GLPanel1GLDraw(TObject*) { SceneDraw(*SceneGL, View, *Sampler); }

void TForm1::Timer1Timer(TObject*) {
  AdvanceRotation(View);
  // The view turns on while nobody can see it, but no frame is drawn: the
  // first paint once the window shows again draws the view as it is then.
  if (GLPanel1->OnScreen()) GLPanel1->Redraw();
}

void TForm1::CheckBox1Click(TObject*) { Timer1->SetEnabled(CheckBox1->Checked()); }

// The axis boxes and the track bar only change the view settings; the next
// frame shows them.
void TForm1::CheckBox2Click(TObject*) { View.RotX = CheckBox2->Checked() ? 1 : 0; }
void TForm1::CheckBox3Click(TObject*) { View.RotY = CheckBox3->Checked() ? 1 : 0; }
void TForm1::CheckBox4Click(TObject*) { View.RotZ = CheckBox4->Checked() ? 1 : 0; }
void TForm1::TrackBar1Change(TObject*) { View.Distance = TrackBar1->Position(); }

void TForm1::FormPaint(TObject*) { GLPanel1->Redraw(); }

void TForm1::Button3Click(TObject*) { AboutBox->ShowModal(); }
