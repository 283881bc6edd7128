#pragma once
// How a toolkit implementation makes its peers: it names its peer class for
// each kind of control, in the order of TControlDescription, and Create
// makes the one a description asks for, handing it its control by its own
// type. Each peer class is constructed from (its control, the parent's peer,
// the description).

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <variant>

#include "bevel_panel.h"
#include "button.h"
#include "check_box.h"
#include "combo_box.h"
#include "image.h"
#include "label.h"
#include "track_bar.h"
#include "widget_set.h"

// The control of each kind of description, in TControlDescription's order.
using TControlKinds =
    std::tuple<TLabel, TButton, TCheckBox, TComboBox, TTrackBar, TPanel, TImage>;
static_assert(std::tuple_size_v<TControlKinds> == std::variant_size_v<TControlDescription>);

template <class... Peers>
struct TPeerKinds {
  static_assert(sizeof...(Peers) == std::tuple_size_v<TControlKinds>);

  static std::unique_ptr<TControlPeer> Create(TControl& Control, TControlPeer& Parent,
                                              TControlDescription Description) {
    return std::visit(
        [&]<class Props>(const Props* P) -> std::unique_ptr<TControlPeer> {
          constexpr std::size_t kind = KindOf<const Props*>(static_cast<TControlDescription*>(nullptr));
          using Peer = std::tuple_element_t<kind, std::tuple<Peers...>>;
          using Kind = std::tuple_element_t<kind, TControlKinds>;
          return std::make_unique<Peer>(static_cast<Kind&>(Control), Parent, *P);
        },
        Description);
  }

 private:
  // The place of a description's type among TControlDescription's.
  template <class T, class... Ts>
  static constexpr std::size_t KindOf(std::variant<Ts...>*) {
    std::size_t i = 0;
    (void)((std::is_same_v<T, Ts> || (++i, false)) || ...);
    return i;
  }
};
