#pragma once
// What every Qt peer does the same way: bounds, visibility and focus of its
// widget, and the conversions between the toolkit's values and Qt's.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

#include "toolkit/widget_set.h"

inline QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

inline QColor ToQColor(TColor Color) { return QColor(Color.Red, Color.Green, Color.Blue); }

// The styles of a description's font, over the font the widget inherits.
// Nothing is set for a font without styles, so such a widget keeps following
// its parent's font.
void ApplyFont(QWidget& Widget, const TFont& Font);

// The text colour of a description's font, for the active and inactive
// window; disabled text keeps the style's grey.
void ApplyTextColor(QWidget& Widget, TColor Color);

// The reason Qt is told for the focus a control takes: the keyboard's while
// the form moves it for Tab or an accelerator (as Qt's own focus chain and
// mnemonics would say), any other reason otherwise.
inline Qt::FocusReason QtFocusReason = Qt::OtherFocusReason;

// A widget of kind Widget that is the peer of one control.
template <class Widget>
class QtControlPeer : public Widget, public TControlPeer {
 public:
  template <class... Args>
  explicit QtControlPeer(TControlPeer& Parent, Args&&... args)
      : Widget(std::forward<Args>(args)..., static_cast<QWidget*>(Parent.Native())) {}

  TRect Bounds() const override {
    const QRect g = this->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
  }
  void SetBounds(const TRect& Value) override {
    this->setGeometry(Value.Left, Value.Top, Value.Width, Value.Height);
  }
  bool Visible() const override { return this->isVisible(); }
  bool Focused() const override { return this->hasFocus(); }
  void SetFocus() override { this->setFocus(QtFocusReason); }
  bool TabStop() const override { return (this->focusPolicy() & Qt::TabFocus) != 0; }
  void* Native() const override {
    return const_cast<QWidget*>(static_cast<const QWidget*>(this));
  }

 protected:
  // Name and bounds, as every description gives them.
  void Place(std::string_view Name, const TRect& Bounds) {
    this->setObjectName(ToQString(Name));
    SetBounds(Bounds);
  }
};
