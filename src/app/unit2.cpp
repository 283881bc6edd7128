#include "unit2.h"

#include "unit2_form.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox() : TForm(AboutBoxLayout::Form) {
  AboutBox = this;
  // Made in the order they are stacked: the picture under the texts.
  Panel1 = Add(AboutBoxLayout::Panel1);
  ProgramIcon = Add(AboutBoxLayout::ProgramIcon);
  ProductName = Add(AboutBoxLayout::ProductName);
  Version = Add(AboutBoxLayout::Version);
  MakerLabel = Add(AboutBoxLayout::MakerLabel);
  Image1 = Add(AboutBoxLayout::Image1);
  Label1 = Add(AboutBoxLayout::Label1);
  Label2 = Add(AboutBoxLayout::Label2);
  OKButton = Add(AboutBoxLayout::OKButton);
  EndLayout();

  OKButton->OnClick = [this](TObject* Sender) { OKButtonClick(Sender); };
}

TAboutBox::~TAboutBox() {
  if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::OKButtonClick(TObject*) { Close(); }
