#pragma once
// A form on Qt: a frameless QDialog in the program's font. It passes Enter,
// Esc, Tab and Alt with a letter to its form, shows and paints through it,
// and holds its controls' widgets.

#include <QDialog>

#include "qt_control_peer.h"
#include "toolkit/form.h"

class QtForm : public QDialog, public TFormPeer {
 public:
  QtForm(TForm& Control, const TFormProps& Props);

  TRect Bounds() const override;
  void SetBounds(const TRect& Value) override;
  bool Visible() const override { return isVisible(); }
  bool Focused() const override { return isActiveWindow(); }
  void SetFocus() override { activateWindow(); }
  std::string Text() const override { return windowTitle().toStdString(); }
  void* Native() const override { return static_cast<QWidget*>(const_cast<QtForm*>(this)); }

  TRect ScreenRect() const override;
  void Show() override { show(); }
  void ShowModal() override { exec(); }
  void EndModal() override { done(QDialog::Rejected); }
  void Close() override { hide(); }
  void Invalidate() override { update(); }
  void SetTabOrder(std::span<TControl* const> Controls) override;
  void EndLayout() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  // Alt and a letter, seen before the focused control takes it as text.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The dialog's own way out (closing the window): the form closes as it
  // says.
  void reject() override;

 private:
  TForm& FControl;
  bool FControlsFillBackground;
};
