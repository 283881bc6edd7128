#include "unit2.h"


#include "about_pictures.h"
#include "application.h"
#include "toolkit/window_font.h"
#include "ui_unit2.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* Owner)
    : TForm(Owner), FLayout(std::make_unique<Ui::TAboutBox>()) {
  AboutBox = this;
  setFont(WindowFont());
  FLayout->setupUi(this);

  Panel1 = FLayout->Panel1;
  ProgramIcon = FLayout->ProgramIcon;
  ProductName = FLayout->ProductName;
  Version = FLayout->Version;
  MakerLabel = FLayout->MakerLabel;
  OKButton = FLayout->OKButton;
  Image1 = FLayout->Image1;
  Label1 = FLayout->Label1;
  Label2 = FLayout->Label2;

  // What the layout file cannot hold.
  Panel1->SetBevelOuter(bvLowered);
  Panel1->SetBevelInner(bvRaised);
  ProgramIcon->SetBitmap(ProgramIconBitmap());
  Image1->SetDrawing(AboutDrawing());
  OKButton->SetModalResult(mrOk);

  connect(OKButton, &QPushButton::clicked, this,
          [this] { Guarded([&] { OKButtonClick(OKButton); }); });
}

TAboutBox::~TAboutBox() {
  if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::OKButtonClick(TObject*) { Close(); }
