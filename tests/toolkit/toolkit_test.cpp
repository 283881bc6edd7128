// The portable controls' and forms' rules, on a small form made for them and
// the toolkit in memory: what every toolkit implementation gets from the
// controls rather than from its window system.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "memory_widget_set.h"
#include "toolkit/application.h"
#include "toolkit/form.h"

namespace {

// A table row shows as its name when a case fails.
template <class Case>
requires std::is_same_v<decltype(Case::Name), const char*>
void PrintTo(const Case& row, std::ostream* out) { *out << row.Name; }

constexpr std::array<std::string_view, 3> Items{"uno", "dos", "tres"};

// A dialog of each kind of control: Aceptar is the default button and ends a
// modal showing with OK, Salir is the cancel button; Tab visits Salir,
// Aceptar, the box, the check box and the track bar, in that order.
constexpr TFormProps DialogProps{.Name = "Dialog", .ClientWidth = 200, .ClientHeight = 100};
constexpr TButtonProps AceptarProps{.Name = "Aceptar", .Bounds = {8, 8, 60, 20},
                                    .Caption = "&Aceptar", .TabOrder = 1, .Default = true,
                                    .ModalResult = mrOk};
constexpr TButtonProps SalirProps{.Name = "Salir", .Bounds = {80, 8, 60, 20}, .Caption = "&Salir",
                                  .TabOrder = 0, .Cancel = true};
constexpr TButtonProps UberProps{.Name = "Uber", .Bounds = {150, 8, 40, 20},
                                 .Caption = "\xC3\x9C&\xC3\x9C" "ber"};  // ÜÜber, the second Ü marked
constexpr TComboBoxProps BoxProps{.Name = "Box", .Bounds = {8, 40, 100, 21}, .Items = Items,
                                  .TabOrder = 2};
constexpr TCheckBoxProps CheckProps{.Name = "Check", .Bounds = {8, 70, 60, 17}, .Caption = "Ver",
                                    .TabOrder = 3};
constexpr TTrackBarProps BarProps{.Name = "Bar", .Bounds = {100, 70, 90, 25}, .Min = -5, .Max = 5,
                                  .Position = 1, .TabOrder = 4};

class TDialog : public TForm {
 public:
  TDialog() : TForm(DialogProps) {
    Aceptar = Add(AceptarProps);
    Salir = Add(SalirProps);
    Uber = Add(UberProps);
    Box = Add(BoxProps);
    Check = Add(CheckProps);
    Bar = Add(BarProps);
    EndLayout();
    for (TButton* button : {Aceptar, Salir, Uber})
      button->OnClick = [this, button](TObject*) { Pressed += button->Name() + " "; };
    Box->OnClick = [this](TObject*) { Pressed += "Box "; };
  }
  TButton* Aceptar;
  TButton* Salir;
  TButton* Uber;
  TComboBox* Box;
  TCheckBox* Check;
  TTrackBar* Bar;
  std::string Pressed;  // the controls clicked, in order
};

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemoryScreen = TMemoryScreen{};
    App = std::make_unique<TApplication>(Argc, Argv);
    Dialog = std::make_unique<TDialog>();
  }
  void TearDown() override {
    Dialog.reset();
    App.reset();
  }

  int Argc = 1;
  char Arg0[16] = "toolkit_test";
  char* Argv[2] = {Arg0, nullptr};
  std::unique_ptr<TApplication> App;
  std::unique_ptr<TDialog> Dialog;
};

// --- The combo box's model ----------------------------------------------------

TEST_F(ToolkitTest, AComboBoxStartsOnItsFirstItemAndShowsIt) {
  TComboBox& box = *Dialog->Box;
  EXPECT_EQ(box.ItemCount(), 3);
  EXPECT_EQ(box.ItemIndex(), 0);
  EXPECT_EQ(box.Text(), "uno");
  EXPECT_EQ(box.Peer().Text(), "uno");  // what the peer shows
  EXPECT_EQ(box.Item(2), "tres");
  EXPECT_EQ(box.Item(3), "");
  EXPECT_EQ(box.Item(-1), "");
}

TEST_F(ToolkitTest, AComboBoxKeepsItsTextAndItemWhoeverChangesThem) {
  TComboBox& box = *Dialog->Box;
  // Each step: what is done, the item and the text it leaves (which the peer
  // shows too, unless the user typed it there).
  const struct {
    const char* What;
    std::function<void()> Do;
    int Index;
    const char* Text;
  } steps[] = {
      {"code selects an item", [&] { box.SetItemIndex(2); }, 2, "tres"},
      {"code selects past the end", [&] { box.SetItemIndex(3); }, 2, "tres"},
      {"code selects before the start", [&] { box.SetItemIndex(-1); }, 2, "tres"},
      {"code puts a text: the item stays", [&] { box.SetText("X*Y"); }, 2, "X*Y"},
      {"the peer reports that text back", [&] { box.TextByUser("X*Y"); }, 2, "X*Y"},
      {"the user types: no item", [&] { box.TextByUser("X*Y+1"); }, -1, "X*Y+1"},
      {"code selects again", [&] { box.SetItemIndex(0); }, 0, "uno"},
      {"the user types an item's text", [&] { box.TextByUser("dos"); }, -1, "dos"},
  };
  for (const auto& step : steps) {
    step.Do();
    EXPECT_EQ(box.ItemIndex(), step.Index) << step.What;
    EXPECT_EQ(box.Text(), step.Text) << step.What;
  }
  EXPECT_EQ(box.ItemCount(), 3);  // typing adds nothing to the list
  EXPECT_EQ(Dialog->Pressed, "");  // nor is anything of it a pick
}

TEST_F(ToolkitTest, AfterTypingTheListsFirstMoveIsAPick) {
  TComboBox& box = *Dialog->Box;
  box.TextByUser("d");
  OpenMemoryList(box);
  // Enter on the item the box held before the typing takes it again.
  EXPECT_TRUE(box.UserInput(TComboInput::ListEnter, 0));
  EXPECT_EQ(box.Text(), "uno");
  EXPECT_EQ(box.Peer().Text(), "uno");
  EXPECT_FALSE(box.Peer().ListOpen());
  EXPECT_EQ(Dialog->Pressed, "Box ");
}

// --- Enter, Esc and an open list ----------------------------------------------

struct KeyCase {
  const char* Name;
  TKey Key;
  const char* Focus;  // the focused control
  bool ListOpen;      // the box's list is open
  bool Taken;
  const char* Pressed;
};

class FormKeys : public ToolkitTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FormKeys, GoToTheirButtonUnlessAListKeepsThem) {
  const KeyCase& c = GetParam();
  Dialog->Show();
  for (const auto& control : Dialog->Controls())
    if (control->Name() == c.Focus) control->SetFocus();
  if (c.ListOpen) OpenMemoryList(*Dialog->Box);
  EXPECT_EQ(Dialog->ListKeepsKeys(), c.ListOpen);
  EXPECT_EQ(Dialog->KeyDown(c.Key), c.Taken);
  EXPECT_EQ(Dialog->Pressed, c.Pressed);
  EXPECT_EQ(Dialog->Box->Peer().ListOpen(), c.ListOpen);  // the form leaves the list alone
}

INSTANTIATE_TEST_SUITE_P(
    EnterAndEsc, FormKeys,
    ::testing::Values(KeyCase{"EnterInTheBox", TKey::Enter, "Box", false, true, "Aceptar "},
                      KeyCase{"EnterOnSalir", TKey::Enter, "Salir", false, true, "Salir "},
                      KeyCase{"EscOnAceptar", TKey::Escape, "Aceptar", false, true, "Salir "},
                      KeyCase{"EnterInTheOpenList", TKey::Enter, "Box", true, false, ""},
                      KeyCase{"EscInTheOpenList", TKey::Escape, "Box", true, false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Accelerators ---------------------------------------------------------------

struct AcceleratorCase {
  const char* Name;
  char32_t Letter;
  const char* Pressed;  // the button pressed, which then has the focus; empty: none
};

class Accelerators : public ToolkitTest, public ::testing::WithParamInterface<AcceleratorCase> {};

TEST_P(Accelerators, PressTheButtonWhoseCaptionMarksTheLetter) {
  const AcceleratorCase& c = GetParam();
  Dialog->Show();
  Dialog->Check->SetFocus();
  EXPECT_EQ(Dialog->Accelerator(c.Letter), *c.Pressed != '\0');
  EXPECT_EQ(Dialog->Pressed, *c.Pressed ? std::string(c.Pressed) + " " : "");
  for (TButton* button : {Dialog->Aceptar, Dialog->Salir, Dialog->Uber})
    EXPECT_EQ(button->Focused(), button->Name() == c.Pressed) << button->Name();
}

INSTANTIATE_TEST_SUITE_P(
    Letters, Accelerators,
    ::testing::Values(AcceleratorCase{"Lower", U'a', "Aceptar"},
                      AcceleratorCase{"Upper", U'S', "Salir"},
                      // Only the marked letter counts, not the caption's first.
                      AcceleratorCase{"Unmarked", U'c', ""},
                      // A marked letter beyond ASCII matches itself (UTF-8 in
                      // the caption); case is folded for a to z alone.
                      AcceleratorCase{"MarkedBeyondAscii", U'\u00DC', "Uber"},
                      AcceleratorCase{"OtherCaseBeyondAscii", U'\u00FC', ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Focus and Tab --------------------------------------------------------------

TEST_F(ToolkitTest, ShowingFocusesTheFirstTabStopThenTabGoesRound) {
  Dialog->Show();
  EXPECT_TRUE(Dialog->Salir->Focused());
  // Each Tab (or Shift+Tab) and where the focus goes.
  const struct {
    bool Backwards;
    const TControl* To;
  } steps[] = {{false, Dialog->Aceptar}, {false, Dialog->Box},  {false, Dialog->Check},
               {false, Dialog->Bar},     {false, Dialog->Salir}, {true, Dialog->Bar},
               {true, Dialog->Check}};
  for (const auto& step : steps) {
    Dialog->SelectNext(step.Backwards);
    EXPECT_TRUE(step.To->Focused()) << step.To->Name();
  }
}

TEST_F(ToolkitTest, EachFormKeepsItsOwnFocus) {
  TDialog other;
  Dialog->Show();
  other.Show();
  EXPECT_TRUE(Dialog->Salir->Focused());
  EXPECT_TRUE(other.Salir->Focused());
  other.SelectNext(false);
  EXPECT_TRUE(Dialog->Salir->Focused());
  EXPECT_TRUE(other.Aceptar->Focused());
}

// --- The main window and modal showings ---------------------------------------------

TEST_F(ToolkitTest, ClosingTheFirstFormMadeEndsTheLoop) {
  auto second = std::make_unique<TDialog>();
  EXPECT_TRUE(Dialog->IsMain());
  EXPECT_FALSE(second->IsMain());
  second->Show();
  second->Close();
  EXPECT_FALSE(second->Visible());
  EXPECT_EQ(MemoryScreen.Terminations, 0);
  // A modal showing that ends is no close of the main window either.
  Dialog->ShowModal();
  Dialog->Close();
  EXPECT_EQ(MemoryScreen.Terminations, 0);
  Dialog->Show();
  Dialog->Close();
  EXPECT_EQ(MemoryScreen.Terminations, 1);
  // Once it is gone the next form made is the main one.
  Dialog.reset();
  EXPECT_FALSE(second->IsMain());
  TDialog third;
  EXPECT_TRUE(third.IsMain());
}

struct ModalCase {
  const char* Name;
  std::function<void(TDialog&)> End;
  int Result;
};

class ModalResults : public ToolkitTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalResults, EndTheShowingWithTheirResult) {
  const ModalCase& c = GetParam();
  Dialog->ShowModal();
  ASSERT_TRUE(Dialog->Modal());
  c.End(*Dialog);
  EXPECT_FALSE(Dialog->Modal());
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_EQ(Dialog->ModalResult(), c.Result);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ModalResults,
    ::testing::Values(ModalCase{"ButtonWithAResult", [](TDialog& d) { d.Aceptar->Click(); }, mrOk},
                      // Shown, the form focuses Salir, whose Enter it is: from the box it
                      // is the default button's.
                      ModalCase{"EnterOnTheDefault",
                                [](TDialog& d) {
                                  d.Box->SetFocus();
                                  d.KeyDown(TKey::Enter);
                                },
                                mrOk},
                      ModalCase{"Close", [](TDialog& d) { d.Close(); }, mrCancel},
                      ModalCase{"ResultFromCode", [](TDialog& d) { d.SetModalResult(7); }, 7}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ToolkitTest, AButtonWithoutAResultLeavesTheShowingOn) {
  Dialog->ShowModal();
  Dialog->KeyDown(TKey::Escape);  // Salir, which has no result
  EXPECT_EQ(Dialog->Pressed, "Salir ");
  EXPECT_TRUE(Dialog->Modal());
  EXPECT_EQ(Dialog->ModalResult(), 0);
}

// --- Placing on the screen ---------------------------------------------------------

struct CentreCase {
  const char* Name;
  TRect Screen;
  int Dpi;
  TRect Bounds;  // where the form is shown, at its scaled size
};

class Centring : public ::testing::TestWithParam<CentreCase> {};

TEST_P(Centring, PutsTheFormInTheMiddleOfItsScreen) {
  const CentreCase& c = GetParam();
  MemoryScreen = TMemoryScreen{};
  MemoryScreen.Area = c.Screen;
  MemoryScreen.Dpi = c.Dpi;
  TDialog dialog;
  dialog.Show();
  EXPECT_EQ(dialog.BoundsRect(), c.Bounds);
  dialog.Close();
  dialog.ShowModal();  // again on every showing
  EXPECT_EQ(dialog.BoundsRect(), c.Bounds);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Centring,
    ::testing::Values(CentreCase{"Design", {0, 0, 1280, 1024}, 96, {540, 462, 200, 100}},
                      // A screen that does not start at the origin, of odd size.
                      CentreCase{"Offset", {100, 50, 801, 601}, 96, {400, 300, 200, 100}},
                      CentreCase{"Twice", {0, 0, 1280, 1024}, 192, {440, 412, 400, 200}},
                      // Smaller than the form: it sticks out on both sides alike.
                      CentreCase{"Small", {0, 0, 100, 50}, 96, {-50, -25, 200, 100}}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- The track bar -------------------------------------------------------------------

TEST_F(ToolkitTest, ATrackBarClampsItsPositionAndFiresOncePerChange) {
  TTrackBar& bar = *Dialog->Bar;
  int fired = 0;
  bar.OnChange = [&](TObject*) { ++fired; };
  // Each move: by the user or by code, to where, the position it gives, and
  // the events fired so far.
  const struct {
    bool ByUser;
    int To;
    int Position;
    int Fired;
  } moves[] = {{false, 1, 1, 0},  {false, 9, 5, 1},  {true, 6, 5, 1}, {true, -5, -5, 2},
               {false, -6, -5, 2}, {true, 0, 0, 3}, {false, 0, 0, 3}};
  for (const auto& move : moves) {
    if (move.ByUser) bar.PositionByUser(move.To); else bar.SetPosition(move.To);
    EXPECT_EQ(bar.Position(), move.Position) << move.To;
    EXPECT_EQ(fired, move.Fired) << move.To;
  }
}

}  // namespace
