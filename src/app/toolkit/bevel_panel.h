#pragma once
// TPanel: a plain panel in its parent's colour with up to two one-pixel
// bevels, an outer and an inner one, each raised or lowered.

#include <QWidget>

#include "tobject.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public QWidget, public TObject {
  Q_OBJECT

 public:
  explicit TPanel(QWidget* Owner = nullptr);

  TPanelBevel BevelOuter() const { return FBevelOuter; }
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelOuter(TPanelBevel Value);
  void SetBevelInner(TPanelBevel Value);
  // Pixels taken by the bevels on each side.
  int BorderWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPanelBevel FBevelOuter = bvRaised;
  TPanelBevel FBevelInner = bvNone;
};
