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

bool TComboBox::UserInput(TComboInput Input, int From, int To) {
  const TComboRule& rule = ComboRules[static_cast<std::size_t>(Input)];
  const TComboOutcome& outcome = To == From ? rule.OnSame : rule.OnOther;
  const bool onItem = To >= 0 && To < ItemCount();
  if (outcome.Take && onItem) SetItemIndex(To);
  if (outcome.Close) Peer().CloseList();
  if (outcome.Click && onItem) Fire(OnClick);
  return outcome.Click && onItem;
}
