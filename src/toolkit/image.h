#pragma once
// TImage: a control that shows a picture stretched over its whole area: a
// bitmap, scaled pixel by pixel without smoothing, or a vector drawing
// drawn at the control's size.

#include "control.h"

class TImage : public TControl {
 public:
  TImage(TForm* Owner, const TImageProps& Props) : TControl(Owner, Props.Name) {}

  const TPicture& Picture() const { return FPicture; }
  void SetPicture(TPicture Value) {
    FPicture = std::move(Value);
    Peer().SetPicture(FPicture);
  }

 private:
  TPicture FPicture;
};
