#pragma once
// Unit1: the main window TForm1, the unit-level point store and view
// settings, and EvaluateAt.

#include <memory>
#include <string>

#include "funcion_parser.h"
#include "gl_api.h"
#include "glpanel.h"
#include "real48.h"
#include "surface_sampler.h"
#include "toolkit/form.h"
#include "view_state.h"

class TForm1 : public TForm {
 public:
  TForm1();
  ~TForm1() override;

  // The components, in the order the form declares them; all owned by the
  // form.
  TLabel* Label1 = nullptr;
  TButton* Button1 = nullptr;
  TLabel* Label2 = nullptr;  // the message label
  TButton* Button2 = nullptr;
  TFuncionParser* FuncionParser1 = nullptr;
  TComboBox* ComboBox1 = nullptr;  // the expression text
  TTimer* Timer1 = nullptr;        // the animation timer
  TCheckBox* CheckBox1 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TCheckBox* CheckBox3 = nullptr;
  TCheckBox* CheckBox4 = nullptr;
  TGLPanel* GLPanel1 = nullptr;
  TTrackBar* TrackBar1 = nullptr;
  TLabel* Label3 = nullptr;
  TButton* Button3 = nullptr;
  TLabel* Label4 = nullptr;

  // Event handlers, as the form wires them.
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void FuncionParser1ParserError(TObject* Sender, int ParseError);
  void FuncionParser1PideVariable(TObject* Sender, std::string_view Variable, Extended& Valor,
                                  bool& Found);
  void FormShow(TObject* Sender);
  void GLPanel1GLDraw(TObject* Sender);
  void GLPanel1Resize(TObject* Sender);
  void GLPanel1GLInit(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void CheckBox1Click(TObject* Sender);
  void CheckBox2Click(TObject* Sender);
  void CheckBox3Click(TObject* Sender);
  void CheckBox4Click(TObject* Sender);
  void FormPaint(TObject* Sender);
  void TrackBar1Change(TObject* Sender);
  void Button3Click(TObject* Sender);

  // Samples the combo box's expression over the grid into the point store.
  void ComputePoints();

 private:
  void WireEvents();

  std::unique_ptr<TFuncionParser> FParser;
  int FPointSize = 1;  // the point size the panel's context draws with
};

// The one main window, from the start of its construction to its end.
extern TForm1* Form1;

// Unit-level state, alive as long as Form1: the point store with XValue and
// YValue (answering Form1's parser), and the view settings. Making Form1
// starts both afresh.
extern std::unique_ptr<SurfaceSampler> Sampler;
extern ViewState View;

// Where the scene is drawn: OpenGL on the current context, unless a test put
// a recorder here.
extern GLApi* SceneGL;

// Z of Form1's expression at (X, Y); 0 where it cannot be evaluated. Throws
// EOverflow when Z does not fit a Real48.
Real48 EvaluateAt(Real48 X, Real48 Y);

// The combo box text (UTF-8) as the parser reads it: one byte per character
// (Latin-1; characters outside it become "?", which no expression accepts).
std::string FuncionText(std::string_view text);
