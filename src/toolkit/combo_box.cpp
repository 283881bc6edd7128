#include "combo_box.h"

#include <array>

namespace {

// What an action does: the box takes the item, the open list closes, and
// OnClick comes, in that order.
struct TComboOutcome {
  bool Take = false;
  bool Close = false;
  bool Click = false;
};

// Each action's outcome on the item already in the box, and on another one.
struct TComboRule {
  TComboInput Input;
  TComboOutcome OnSame;
  TComboOutcome OnOther;
};

constexpr TComboOutcome Nothing{};
constexpr TComboOutcome Pick{.Take = true, .Click = true};
constexpr TComboOutcome PickAndClose{.Take = true, .Close = true, .Click = true};
constexpr TComboOutcome CloseOnly{.Close = true};

constexpr std::array<TComboRule, 5> ComboRules{{
    // An arrow key that moves the closed box to another item picks it.
    {TComboInput::BoxArrow, Nothing, Pick},
    // Moving the open list's highlight to another item puts that item into
    // the box at once; the list stays open.
    {TComboInput::ListMove, Nothing, Pick},
    // A click on an item picks it, even the one in the box already.
    {TComboInput::ListChoose, PickAndClose, PickAndClose},
    // Enter picks the highlighted item, unless the box holds it already (a
    // key moved there, and it was picked): then Enter only closes the list.
    {TComboInput::ListEnter, CloseOnly, PickAndClose},
    // Esc closes the list and keeps the box as it is.
    {TComboInput::ListEscape, CloseOnly, CloseOnly},
}};
static_assert(ComboRules.size() == static_cast<std::size_t>(TComboInput::ListEscape) + 1);

constexpr bool RulesInEnumOrder() {
  for (std::size_t i = 0; i < ComboRules.size(); ++i)
    if (static_cast<std::size_t>(ComboRules[i].Input) != i) return false;
  return true;
}
static_assert(RulesInEnumOrder());

}  // namespace

TComboBox::TComboBox(TForm* Owner, const TComboBoxProps& Props)
    : TControl(Owner, Props.Name), FItems(Props.Items.begin(), Props.Items.end()) {
  if (!FItems.empty()) {
    FItemIndex = 0;
    FText = FItems.front();
  }
}

void TComboBox::PeerAttached() {
  // The peer lists the description's items; the box shows the one selected.
  if (FItemIndex >= 0) Peer().SetItemIndex(FItemIndex);
  Peer().SetText(FText);
}

void TComboBox::SetText(std::string_view Value) {
  // The text first: the peer's report of the text it shows is then no change.
  FText = Value;
  Peer().SetText(FText);
}

void TComboBox::SetItemIndex(int Value) {
  if (Value < 0 || Value >= ItemCount()) return;
  FItemIndex = Value;
  FText = FItems[Value];
  Peer().SetItemIndex(Value);
  Peer().SetText(FText);
}

std::string TComboBox::Item(int Index) const {
  return Index >= 0 && Index < ItemCount() ? FItems[Index] : std::string();
}

void TComboBox::TextByUser(std::string_view Value) {
  if (Value == FText) return;
  FText = Value;
  FItemIndex = -1;
}

bool TComboBox::UserInput(TComboInput Input, int To) {
  const TComboRule& rule = ComboRules[static_cast<std::size_t>(Input)];
  const TComboOutcome& outcome = To == FItemIndex ? rule.OnSame : rule.OnOther;
  const bool onItem = To >= 0 && To < ItemCount();
  if (outcome.Take && onItem) SetItemIndex(To);
  if (outcome.Close) Peer().CloseList();
  if (outcome.Click && onItem) Fire(OnClick);
  return outcome.Click && onItem;
}
