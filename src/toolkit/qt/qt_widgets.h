#pragma once
// The Qt widget behind each kind of control, for the tests that drive the
// real windows through Qt.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "qt_gl_panel_host.h"
#include "qt_image.h"
#include "toolkit/form.h"

// Native() is the peer's QWidget.
template <class QtKind = QWidget>
QtKind* WidgetOf(const TControl* Control) {
  return static_cast<QtKind*>(static_cast<QWidget*>(Control->Peer().Native()));
}

inline QWidget* Widget(const TControl* Control) { return WidgetOf(Control); }
inline QDialog* Widget(const TForm* Form) { return WidgetOf<QDialog>(Form); }
inline QLabel* Widget(const TLabel* Label) { return WidgetOf<QLabel>(Label); }
inline QPushButton* Widget(const TButton* Button) { return WidgetOf<QPushButton>(Button); }
inline QCheckBox* Widget(const TCheckBox* Box) { return WidgetOf<QCheckBox>(Box); }
inline QComboBox* Widget(const TComboBox* Box) { return WidgetOf<QComboBox>(Box); }
inline QSlider* Widget(const TTrackBar* Bar) { return WidgetOf<QSlider>(Bar); }
inline QtImage* Widget(const TImage* Image) { return WidgetOf<QtImage>(Image); }
inline QWidget* Widget(const TGLPanel* Panel) { return dynamic_cast<QWidget*>(&Panel->Host()); }
