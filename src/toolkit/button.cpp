#include "button.h"

TButton::TButton(TForm* Owner, const TButtonProps& Props)
    : TControl(Owner, Props.Name),
      FDefault(Props.Default),
      FCancel(Props.Cancel),
      FModalResult(Props.ModalResult) {}

void TButton::Click() {
  if (FModalResult != 0 && FResultTarget) FResultTarget(FModalResult);
  Fire(OnClick);
}
