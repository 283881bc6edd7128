#pragma once
// A label on Win32: a STATIC control showing plain text (no & accelerator)
// in its font's colour. On a form that paints over its whole area it fills
// its rectangle in the form's colour; elsewhere it is transparent, so the
// picture under it shows around its letters.

#include "toolkit/label.h"
#include "win32_control_peer.h"

class Win32Label : public Win32Peer<TControlPeer> {
 public:
  Win32Label(TLabel& Control, TControlPeer& Parent, const TLabelProps& Props);

  std::string Text() const override;
  void SetText(std::string_view Value) override;
  TSize TextExtent(std::string_view Value) const override;
  HBRUSH ColorStatic(HDC dc) override;

 private:
  TLabel& FControl;
  bool FOpaque;
};
