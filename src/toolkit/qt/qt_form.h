#pragma once
// A form on Qt: a frameless QDialog in the program's font that centres
// itself on the screen whenever it is shown. It passes Enter and Esc to its
// form, shows and paints through it, and holds its controls' widgets.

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

  void Show() override { show(); }
  void ShowModal() override { exec(); }
  void EndModal() override { done(QDialog::Rejected); }
  void Close() override { close(); }
  void Invalidate() override { update(); }
  void SetTabOrder(std::span<TControl* const> Controls) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The dialog's own way out (closing the window): a modal showing ends as
  // the form says.
  void reject() override;

 private:
  TForm& FControl;
  bool FControlsFillBackground;
};
