// The main window's and the about box's handlers, driven through the
// controls' own reports on the toolkit in memory: no display, no window
// system, the same forms the program shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "memory_widget_set.h"
#include "recording_gl_api.h"
#include "syntax_error_cases.h"
#include "view_cases.h"
#include "toolkit/application.h"
#include "unit1.h"
#include "unit2.h"

namespace {

constexpr int StoredAfterPlot = 8282;  // PointCount after the 91 x 91 grid: one past the last

// A table row shows as its name when a case fails.
template <class Case>
requires std::is_same_v<decltype(Case::Name), const char*>
void PrintTo(const Case& row, std::ostream* out) { *out << row.Name; }

class HandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemoryScreen = TMemoryScreen{};
    App = std::make_unique<TApplication>(Argc, Argv);
    App->ShowError = [this](const std::string& title, const std::string& message) {
      Errors.emplace_back(title, message);
    };
    Form = std::make_unique<TForm1>();
    About = std::make_unique<TAboutBox>();
    Form->Show();
    Saved = SceneGL;
    SceneGL = &Gl;
  }

  void TearDown() override {
    SceneGL = Saved;
    About.reset();
    Form.reset();
    App.reset();
  }

  // Types the text into the box and presses Grafica.
  void Plot(std::string_view text) {
    Form->ComboBox1->SetText(text);
    Form->Button1->Click();
  }

  int Count(GLOp op) const {
    return static_cast<int>(std::count_if(Gl.Calls.begin(), Gl.Calls.end(),
                                          [op](const GLCall& c) { return c.Op == op; }));
  }
  int Frames() const { return Count(GLOp::Begin); }
  // The last call of a kind the frames made.
  GLCall Last(GLOp op) const {
    auto found = std::find_if(Gl.Calls.rbegin(), Gl.Calls.rend(),
                              [op](const GLCall& c) { return c.Op == op; });
    return found != Gl.Calls.rend() ? *found : GLCall{};
  }

  // Calls onEachRequest at every variable the parser asks for, before the
  // window answers it.
  void WatchRequests(std::function<void()> onEachRequest) {
    auto answer = Form->FuncionParser1->OnPideVariable;
    Form->FuncionParser1->OnPideVariable = [answer, onEachRequest](TObject* sender,
                                                                   std::string_view variable,
                                                                   Extended& valor, bool& found) {
      onEachRequest();
      answer(sender, variable, valor, found);
    };
  }

  TControl& Control(std::string_view name) const {
    for (const auto& control : Form->Controls())
      if (control->Name() == name) return *control;
    throw std::logic_error("no such control");
  }

  int Argc = 1;
  char Arg0[16] = "handlers_test";
  char* Argv[2] = {Arg0, nullptr};
  std::unique_ptr<TApplication> App;
  std::unique_ptr<TForm1> Form;
  std::unique_ptr<TAboutBox> About;
  std::vector<std::pair<std::string, std::string>> Errors;
  RecordingGLApi Gl;
  GLApi* Saved = nullptr;
};

// --- The plot command -------------------------------------------------------

TEST_F(HandlersTest, ShowingSelectsTheFirstItemAndPlotsNothing) {
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 0);
  EXPECT_EQ(Form->ComboBox1->Text(), "(X*X+Y*Y)-3");
  EXPECT_EQ(Form->Label2->Caption(), "No hay Problema...");
  EXPECT_EQ(Sampler->PointCount, 0);
  EXPECT_EQ(Frames(), 0);
  EXPECT_FALSE(Form->Timer1->Enabled());
  EXPECT_FALSE(MemoryTimerArmed());
}

TEST_F(HandlersTest, AGoodExpressionSamplesTheGridAndDrawsOneFrame) {
  Plot("(X*X+Y*Y)-3");
  EXPECT_EQ(Form->Label2->Caption(), "No hay Problema");
  EXPECT_EQ(Form->FuncionParser1->Funcion, "(X*X+Y*Y)-3");
  EXPECT_EQ(Sampler->PointCount, StoredAfterPlot);
  EXPECT_EQ(Frames(), 1);
  EXPECT_EQ(Count(GLOp::Vertex3f), 91 * 91);
  EXPECT_EQ(Last(GLOp::Vertex3f), (GLCall{GLOp::Vertex3f, {-2, 2, 5, 0}}));
  EXPECT_EQ(MemoryScreen.Cursor, crDefault);
  EXPECT_FALSE(Form->Timer1->Enabled());  // Animar is off
  EXPECT_TRUE(Errors.empty());
}

TEST_F(HandlersTest, TheHourglassShowsForThePassOnly) {
  std::vector<TCursor> cursors;
  std::vector<bool> timerOn;
  Form->CheckBox1->SetChecked(true);
  WatchRequests([&] {
    cursors.push_back(MemoryScreen.Cursor);
    timerOn.push_back(Form->Timer1->Enabled());
  });
  Plot("X+Y");
  // The trial at the origin asks for X and Y before anything changes; the
  // pass's first point, which the others replay, asks under the hourglass
  // with the timer stopped.
  ASSERT_EQ(cursors.size(), 2u * (1 + 1));
  EXPECT_EQ(cursors[0], crDefault);
  EXPECT_EQ(cursors[1], crDefault);
  EXPECT_TRUE(timerOn[1]);
  EXPECT_TRUE(
      std::all_of(cursors.begin() + 2, cursors.end(), [](TCursor c) { return c == crHourGlass; }));
  EXPECT_TRUE(std::none_of(timerOn.begin() + 2, timerOn.end(), [](bool on) { return on; }));
  EXPECT_EQ(MemoryScreen.Cursor, crDefault);
  EXPECT_EQ(MemoryScreen.CursorChanges, 2);
  EXPECT_TRUE(Form->Timer1->Enabled());
  EXPECT_TRUE(MemoryTimerArmed());
}

class SyntaxErrors : public HandlersTest, public ::testing::WithParamInterface<SyntaxErrorCase> {};

// The earlier plot stays, and keeps spinning: no points, no frame, no
// cursor, no timer change; only the message.
TEST_P(SyntaxErrors, PutTheirSpanishLineIntoTheLabelAndChangeNothingElse) {
  const SyntaxErrorCase& c = GetParam();
  Form->CheckBox1->SetChecked(true);
  Plot("Sin(X*3)");
  const auto before = Sampler->PointZ;
  const int frames = Frames();
  const int cursorChanges = MemoryScreen.CursorChanges;
  Plot(c.Expression);
  EXPECT_EQ(Form->Label2->Caption(), c.Line);
  EXPECT_EQ(Form->FuncionParser1->ErrorCode(), c.Code);
  EXPECT_EQ(Form->FuncionParser1->Funcion, c.Expression);
  EXPECT_EQ(Sampler->PointCount, StoredAfterPlot);
  EXPECT_TRUE(Sampler->PointZ == before);
  EXPECT_EQ(Frames(), frames);
  EXPECT_EQ(MemoryScreen.CursorChanges, cursorChanges);
  EXPECT_TRUE(Form->Timer1->Enabled());
  EXPECT_TRUE(MemoryTimerArmed());
  EXPECT_TRUE(Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(EachCode, SyntaxErrors, ::testing::ValuesIn(SyntaxErrorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HandlersTest, AnEvaluationErrorAtTheOriginLeavesTheLabelEmpty) {
  Plot("Sin(X*3)");
  const auto before = Sampler->PointZ;
  const int frames = Frames();
  const int cursorChanges = MemoryScreen.CursorChanges;
  Plot("Ln(X*X+Y*Y)");
  EXPECT_EQ(Form->Label2->Caption(), "");
  EXPECT_TRUE(Sampler->PointZ == before);
  EXPECT_EQ(Frames(), frames);
  EXPECT_EQ(MemoryScreen.CursorChanges, cursorChanges);
  EXPECT_TRUE(Errors.empty());
}

class Overflows : public HandlersTest, public ::testing::WithParamInterface<OverflowCase> {};

// The box reports the overflow once; the label claims no success, the cursor
// and the timer are as the plot found them or as after a finished pass, and
// the window goes on working.
TEST_P(Overflows, AreReportedOnceAndLeaveTheWindowWorking) {
  const OverflowCase& c = GetParam();
  Plot("Sin(X*3)");
  Form->CheckBox1->SetChecked(c.Animar);
  const auto before = Sampler->PointZ;
  const int frames = Frames();
  const int cursorChanges = MemoryScreen.CursorChanges;
  Plot(c.Expression);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0],
            (std::pair<std::string, std::string>{"Surfaxo", "Floating point overflow."}));
  EXPECT_EQ(Form->Label2->Caption(), "");
  EXPECT_EQ(Sampler->PointCount, c.PointCount);
  if (!c.DuringPass) {
    EXPECT_TRUE(Sampler->PointZ == before);
  }
  EXPECT_EQ(MemoryScreen.Cursor, crDefault);
  // The hourglass and back, for a pass that began.
  EXPECT_EQ(MemoryScreen.CursorChanges, cursorChanges + (c.DuringPass ? 2 : 0));
  EXPECT_EQ(Form->Timer1->Enabled(), c.Animar);
  EXPECT_EQ(MemoryTimerArmed(), c.Animar);
  EXPECT_EQ(Frames(), frames);  // the next paint draws what is stored
  Plot("(X*X+Y*Y)-3");
  EXPECT_EQ(Sampler->PointCount, StoredAfterPlot);
  EXPECT_EQ(Form->Label2->Caption(), "No hay Problema");
  EXPECT_EQ(Errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Each, Overflows, ::testing::ValuesIn(OverflowCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- The expression's text --------------------------------------------------

struct TextCase {
  const char* Name;
  std::string Typed;   // UTF-8, as the box holds it
  std::string Parsed;  // one byte per character, as the parser reads it
};

class BoxText : public HandlersTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(BoxText, ReachesTheParserAsLatin1) {
  const TextCase& c = GetParam();
  EXPECT_EQ(FuncionText(c.Typed), c.Parsed);
  Plot(c.Typed);
  EXPECT_EQ(Form->FuncionParser1->Funcion, c.Parsed);
}

// The rows type é, ÿ, the euro sign and U+1D465 (mathematical italic x).
INSTANTIATE_TEST_SUITE_P(Characters, BoxText,
                         ::testing::Values(TextCase{"Ascii", "Sin(X*3)", "Sin(X*3)"},
                                           TextCase{"Latin1", "X*\xC3\xA9", "X*\xE9"},
                                           TextCase{"LastLatin1", "\xC3\xBF", "\xFF"},
                                           TextCase{"BeyondLatin1", "X*\xE2\x82\xAC", "X*?"},
                                           TextCase{"BeyondTheBmp", "X*\xF0\x9D\x91\xA5+1",
                                                    "X*??+1"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Animar and the view controls -------------------------------------------

TEST_F(HandlersTest, AnimarSwitchesTheTimerWithoutResampling) {
  Plot("Sin(X*3)");
  int requests = 0;
  WatchRequests([&] { ++requests; });
  for (const AnimarStep& step : AnimarSteps) {
    Form->CheckBox1->SetChecked(step.Checked);
    EXPECT_EQ(Form->Timer1->Enabled(), step.Checked) << step.Name;
    EXPECT_EQ(MemoryTimerArmed(), step.Checked) << step.Name;
    // A tick turns the view only while the timer runs.
    const int angle = View.RotAngle;
    EXPECT_EQ(FireMemoryTimers(), step.Checked ? 1 : 0) << step.Name;
    EXPECT_EQ(View.RotAngle, step.Checked ? angle + 10 : angle) << step.Name;
  }
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(Sampler->PointCount, StoredAfterPlot);
}

struct ShowingCase {
  const char* Name;
  bool Shown;
  int FramesPerTick;
};

class Ticks : public HandlersTest, public ::testing::WithParamInterface<ShowingCase> {};

// The view turns on while nobody can see it; only a panel on screen draws.
TEST_P(Ticks, TurnTenDegreesAndDrawOnlyOnScreen) {
  const ShowingCase& c = GetParam();
  Plot("Sin(X*3)");
  if (!c.Shown) Form->Close();
  Form->CheckBox1->SetChecked(true);
  for (const TickCase& tick : TickCases) {
    const int frames = Frames();
    View.RotAngle = tick.From;
    ASSERT_EQ(FireMemoryTimers(), 1) << tick.Name;
    EXPECT_EQ(View.RotAngle, tick.To) << tick.Name;
    EXPECT_EQ(Frames(), frames + c.FramesPerTick) << tick.Name;
    EXPECT_TRUE(MemoryTimerArmed()) << tick.Name;  // armed again for the next tick
    if (c.Shown) {
      EXPECT_EQ(Last(GLOp::Rotatef), (GLCall{GLOp::Rotatef, {static_cast<double>(tick.To), 0, 0, 1}})) << tick.Name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Form, Ticks,
                         ::testing::Values(ShowingCase{"Shown", true, 1},
                                           ShowingCase{"Hidden", false, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HandlersTest, AxisBoxesAndTheTrackBarChangeTheViewForTheNextFrame) {
  Plot("Sin(X*3)");
  const int frames = Frames();
  // Each control's change, and the view setting it gives.
  const struct {
    const char* What;
    std::function<void()> Change;
    std::int32_t ViewState::*Field;
    std::int32_t Value;
  } changes[] = {
      {"Rotar En X on", [&] { Form->CheckBox2->SetChecked(true); }, &ViewState::RotX, 1},
      {"Rotar En Y on", [&] { Form->CheckBox3->SetChecked(true); }, &ViewState::RotY, 1},
      {"Rotar En Z off", [&] { Form->CheckBox4->SetChecked(false); }, &ViewState::RotZ, 0},
      {"Rotar En X off", [&] { Form->CheckBox2->SetChecked(false); }, &ViewState::RotX, 0},
      {"Distancia nearest", [&] { Form->TrackBar1->SetPosition(0); }, &ViewState::Distance, 0},
      {"Distancia farthest", [&] { Form->TrackBar1->SetPosition(-15); }, &ViewState::Distance, -15},
  };
  for (const auto& change : changes) {
    change.Change();
    EXPECT_EQ(View.*change.Field, change.Value) << change.What;
    EXPECT_EQ(Frames(), frames) << change.What;
  }
  // The window's next paint shows them all.
  Form->Paint();
  EXPECT_EQ(Frames(), frames + 1);
  EXPECT_EQ(Last(GLOp::Rotatef), (GLCall{GLOp::Rotatef, {0, 0, 1, 0}}));
  EXPECT_EQ(Last(GLOp::Translatef), (GLCall{GLOp::Translatef, {0, 0, -15, 0}}));
}

// --- The expression box's list ----------------------------------------------

struct PickCase {
  const char* Name;
  TComboInput Input;
  int To;     // the item acted on; the box holds item 2 with a typed text
  bool Pick;  // OnClick came: the item is plotted
  bool Take;  // the item's text replaced the typed one
  bool Close;
};

constexpr int Held = 2;
constexpr int Another = 5;

class ComboPicks : public HandlersTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ComboPicks, PlotTakeAndCloseAsTheRulesSay) {
  const PickCase& c = GetParam();
  TComboBox& box = *Form->ComboBox1;
  box.SetItemIndex(Held);
  box.SetText("Sin(X*3)+1");  // typed over the item, which stays selected
  const bool inList = c.Input != TComboInput::BoxArrow;
  if (inList) OpenMemoryList(box);

  EXPECT_EQ(box.UserInput(c.Input, c.To), c.Pick);

  EXPECT_EQ(box.ItemIndex(), c.Take ? c.To : Held);
  EXPECT_EQ(box.Text(), c.Take ? box.Item(c.To) : "Sin(X*3)+1");
  EXPECT_EQ(box.Peer().ListOpen(), inList && !c.Close);
  EXPECT_EQ(Sampler->PointCount, c.Pick ? StoredAfterPlot : 0);
  EXPECT_EQ(Form->FuncionParser1->Funcion, c.Pick ? box.Item(c.To) : "");
  EXPECT_EQ(Form->Label2->Caption(), c.Pick ? "No hay Problema" : "No hay Problema...");
}

INSTANTIATE_TEST_SUITE_P(
    EachInput, ComboPicks,
    ::testing::Values(
        // An arrow on the closed box picks only a move to another item.
        PickCase{"BoxArrowSame", TComboInput::BoxArrow, Held, false, false, false},
        PickCase{"BoxArrowOther", TComboInput::BoxArrow, Another, true, true, false},
        // A key moving the open list's highlight picks at once; the list stays.
        PickCase{"ListMoveSame", TComboInput::ListMove, Held, false, false, false},
        PickCase{"ListMoveOther", TComboInput::ListMove, Another, true, true, false},
        // A click on an item picks it, even the one the box holds.
        PickCase{"ListChooseSame", TComboInput::ListChoose, Held, true, true, true},
        PickCase{"ListChooseOther", TComboInput::ListChoose, Another, true, true, true},
        // Enter on the item a key already picked only closes the list.
        PickCase{"ListEnterSame", TComboInput::ListEnter, Held, false, false, true},
        PickCase{"ListEnterOther", TComboInput::ListEnter, Another, true, true, true},
        PickCase{"ListEnterNoItem", TComboInput::ListEnter, -1, false, false, true},
        // Esc closes and keeps the box as it is.
        PickCase{"ListEscapeSame", TComboInput::ListEscape, Held, false, false, true},
        PickCase{"ListEscapeOther", TComboInput::ListEscape, Another, false, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HandlersTest, SelectingFromCodeIsNoPick) {
  Form->ComboBox1->SetItemIndex(6);
  EXPECT_EQ(Form->ComboBox1->Text(), "Sin(X*3)");
  Form->Shown();  // shown again: back to the first item
  EXPECT_EQ(Form->ComboBox1->ItemIndex(), 0);
  EXPECT_EQ(Form->ComboBox1->Text(), "(X*X+Y*Y)-3");
  EXPECT_EQ(Sampler->PointCount, 0);
  EXPECT_EQ(Form->FuncionParser1->Funcion, "");
}

// --- Enter, Esc and Alt+letter -------------------------------------------------

struct KeyCase {
  const char* Name;
  TKey Key;
  char32_t Letter;    // with Alt; 0: the key
  const char* Focus;  // the focused control; empty: none
  const char* Takes;  // the button that takes the key, and then the focus; empty: none
  bool Plots;
  bool AboutShown;
  bool FormOpen;
};

class FormKeys : public HandlersTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FormKeys, PressTheButtonTheyBelongTo) {
  const KeyCase& c = GetParam();
  if (*c.Focus != '\0') Control(c.Focus).SetFocus();
  const bool taken = c.Letter != 0 ? Form->Accelerator(c.Letter) : Form->KeyDown(c.Key);
  EXPECT_EQ(taken, *c.Takes != '\0');
  if (c.Letter != 0 && taken) {
    EXPECT_TRUE(Control(c.Takes).Focused());
  }
  EXPECT_EQ(Sampler->PointCount, c.Plots ? StoredAfterPlot : 0);
  EXPECT_EQ(MemoryScreen.ModalShows, c.AboutShown ? 1 : 0);
  EXPECT_EQ(About->Visible(), c.AboutShown);
  EXPECT_EQ(Form->Visible(), c.FormOpen);
}

constexpr TKey Alt = TKey::Enter;  // unused beside a letter

INSTANTIATE_TEST_SUITE_P(
    EnterEscAndAlt, FormKeys,
    ::testing::Values(
        KeyCase{"EnterNoFocus", TKey::Enter, 0, "", "Button1", true, false, true},
        KeyCase{"EnterInTheBox", TKey::Enter, 0, "ComboBox1", "Button1", true, false, true},
        KeyCase{"EnterOnAnAxisBox", TKey::Enter, 0, "CheckBox2", "Button1", true, false, true},
        // A focused button takes Enter itself.
        KeyCase{"EnterOnAcercaDe", TKey::Enter, 0, "Button3", "Button3", false, true, true},
        KeyCase{"EnterOnCerrar", TKey::Enter, 0, "Button2", "Button2", false, false, false},
        KeyCase{"EscInTheBox", TKey::Escape, 0, "ComboBox1", "Button2", false, false, false},
        // Esc goes to Cerrar even from another button.
        KeyCase{"EscOnGrafica", TKey::Escape, 0, "Button1", "Button2", false, false, false},
        // Alt and the letter a caption marks, in either case, from the box.
        KeyCase{"AltG", Alt, U'g', "ComboBox1", "Button1", true, false, true},
        KeyCase{"AltShiftG", Alt, U'G', "ComboBox1", "Button1", true, false, true},
        KeyCase{"AltA", Alt, U'a', "ComboBox1", "Button3", false, true, true},
        KeyCase{"AltC", Alt, U'c', "ComboBox1", "Button2", false, false, false},
        // Letters no caption marks, and unmarked ones, do nothing.
        KeyCase{"AltR", Alt, U'r', "ComboBox1", "", false, false, true},
        KeyCase{"AltE", Alt, U'e', "ComboBox1", "", false, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Tab and Alt+letter -------------------------------------------------------

struct TabCase {
  const char* Name;
  const char* From;  // the focused control
  bool Backwards;    // Shift+Tab
  const char* To;
};

class TabOrder : public HandlersTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrder, MovesTheFocusToTheNextStop) {
  const TabCase& c = GetParam();
  Control(c.From).SetFocus();
  Form->SelectNext(c.Backwards);
  EXPECT_TRUE(Control(c.To).Focused());
  EXPECT_FALSE(Control(c.From).Focused());
}

INSTANTIATE_TEST_SUITE_P(
    Form1, TabOrder,
    ::testing::Values(TabCase{"GraficaToCerrar", "Button1", false, "Button2"},
                      TabCase{"CerrarToTheBox", "Button2", false, "ComboBox1"},
                      TabCase{"LastAxisBoxToThePanel", "CheckBox4", false, "GLPanel1"},
                      TabCase{"PanelToDistancia", "GLPanel1", false, "TrackBar1"},
                      // Round the end, both ways.
                      TabCase{"AcercaDeToGrafica", "Button3", false, "Button1"},
                      TabCase{"BackFromGraficaToAcercaDe", "Button1", true, "Button3"},
                      TabCase{"BackFromTheBoxToCerrar", "ComboBox1", true, "Button2"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HandlersTest, TabOnTheAboutBoxStaysOnItsOneButton) {
  Form->Button3->Click();
  About->SelectNext(false);
  EXPECT_TRUE(About->OKButton->Focused());
  About->SelectNext(false);
  EXPECT_TRUE(About->OKButton->Focused());
}

// --- Changes by code and by the user --------------------------------------------

TEST_F(HandlersTest, ChangesFireOnceWhoeverMakesThemAndPositionsClamp) {
  TCheckBox& box = *Form->CheckBox2;
  TTrackBar& bar = *Form->TrackBar1;
  int fired = 0;
  box.OnClick = [&](TObject*) { ++fired; };
  bar.OnChange = [&](TObject*) { ++fired; };
  const bool start = box.Checked();
  const auto checked = [&] { return box.Checked() ? 1 : 0; };
  const auto position = [&] { return bar.Position(); };
  // Each step: what is done, the value it leaves, and the events fired so far.
  const struct {
    const char* What;
    std::function<void()> Do;
    std::function<int()> Value;
    int Expected;
    int Fired;
  } steps[] = {
      {"code sets the box's state again", [&] { box.SetChecked(start); }, checked, start, 0},
      {"code changes it", [&] { box.SetChecked(!start); }, checked, !start, 1},
      {"the peer reports that back", [&] { box.CheckedByUser(!start); }, checked, !start, 1},
      {"the user changes it", [&] { box.CheckedByUser(start); }, checked, start, 2},
      {"code goes past Max", [&] { bar.SetPosition(bar.Max() + 7); }, position, bar.Max(), 3},
      {"and again", [&] { bar.SetPosition(bar.Max() + 1); }, position, bar.Max(), 3},
      {"the user goes below Min", [&] { bar.PositionByUser(bar.Min() - 3); }, position, bar.Min(), 4},
      {"the peer reports Min back", [&] { bar.PositionByUser(bar.Min()); }, position, bar.Min(), 4},
      {"code moves inside", [&] { bar.SetPosition(bar.Min() + 1); }, position, bar.Min() + 1, 5},
  };
  for (const auto& step : steps) {
    step.Do();
    EXPECT_EQ(step.Value(), step.Expected) << step.What;
    EXPECT_EQ(fired, step.Fired) << step.What;
  }
}

// --- The about box ------------------------------------------------------------

struct AboutCloseCase {
  const char* Name;
  void (*Close)(TAboutBox&);
};

class AboutBoxCloses : public HandlersTest, public ::testing::WithParamInterface<AboutCloseCase> {};

TEST_P(AboutBoxCloses, WithOkButNotWithEsc) {
  Form->Button3->Click();
  ASSERT_EQ(MemoryScreen.ModalShows, 1);
  ASSERT_TRUE(About->Visible());
  EXPECT_EQ(About->ModalResult(), 0);
  // No cancel button: Esc does nothing.
  EXPECT_FALSE(About->KeyDown(TKey::Escape));
  EXPECT_TRUE(About->Visible());
  GetParam().Close(*About);
  EXPECT_FALSE(About->Visible());
  EXPECT_EQ(About->ModalResult(), mrOk);
  EXPECT_TRUE(Form->Visible());
  // Shown again, it starts without a result.
  Form->Button3->Click();
  EXPECT_TRUE(About->Visible());
  EXPECT_EQ(About->ModalResult(), 0);
}

TEST_F(HandlersTest, ClosingTheModalAboutBoxGivesCancel) {
  Form->Button3->Click();
  ASSERT_TRUE(About->Modal());
  About->Close();
  EXPECT_FALSE(About->Visible());
  EXPECT_FALSE(About->Modal());
  EXPECT_EQ(About->ModalResult(), mrCancel);
  EXPECT_TRUE(Form->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxCloses,
    ::testing::Values(AboutCloseCase{"OkClicked", [](TAboutBox& a) { a.OKButton->Click(); }},
                      AboutCloseCase{"Enter", [](TAboutBox& a) { a.KeyDown(TKey::Enter); }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
