#pragma once
// Unit2: the about box.

#include <memory>

#include "toolkit/bevel_panel.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/image.h"

namespace Ui {
class TAboutBox;
}

class TAboutBox : public TForm {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* Owner = nullptr);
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

 private:
  std::unique_ptr<Ui::TAboutBox> FLayout;
};

// The one about box, from the start of its construction to its end.
extern TAboutBox* AboutBox;

// Modal result of a form closed with OK.
inline constexpr int mrOk = 1;
