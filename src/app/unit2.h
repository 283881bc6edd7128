#pragma once
// Unit2: the about box.

#include "toolkit/form.h"

class TAboutBox : public TForm {
 public:
  TAboutBox();
  ~TAboutBox() override;

  // The components, in the order the form declares them.
  TPanel* Panel1 = nullptr;
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TLabel* Version = nullptr;
  TLabel* MakerLabel = nullptr;
  TButton* OKButton = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;

  void OKButtonClick(TObject* Sender);
};

// The one about box, from the start of its construction to its end.
extern TAboutBox* AboutBox;
