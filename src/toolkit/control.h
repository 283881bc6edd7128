#pragma once
// TControl: what every control of a form has: a name, bounds in its parent,
// the focus, and its peer on screen. Events that the user's actions raise
// reach the form's handlers through Fire, the one place where an exception
// leaving a handler is caught and given to the application object.

#include <memory>
#include <string>
#include <string_view>

#include "graphics.h"
#include "tobject.h"
#include "widget_set.h"

class TForm;

class TControl : public TComponent {
 public:
  TControl(TForm* Owner, std::string_view Name) : FOwner(Owner), FName(Name) {}

  const std::string& Name() const { return FName; }
  // The form the control sits on (null for a form itself).
  TForm* Owner() const { return FOwner; }

  TRect BoundsRect() const { return FPeer->Bounds(); }
  void SetBoundsRect(const TRect& Value) { FPeer->SetBounds(Value); }
  int Left() const { return BoundsRect().Left; }
  int Top() const { return BoundsRect().Top; }
  int Width() const { return BoundsRect().Width; }
  int Height() const { return BoundsRect().Height; }
  bool Visible() const { return FPeer->Visible(); }
  bool Focused() const { return FPeer->Focused(); }
  void SetFocus() { FPeer->SetFocus(); }

  TControlPeer& Peer() const { return *FPeer; }
  void SetPeer(std::unique_ptr<TControlPeer> Peer) {
    FPeer = std::move(Peer);
    PeerAttached();
  }

 protected:
  // A new peer shows what its description gives; a control whose values
  // may differ from it hands them over here.
  virtual void PeerAttached() {}

  // Runs an event's handler, if one is assigned, with this control as sender.
  void Fire(const TNotifyEvent& Event);

 private:
  TForm* FOwner;
  std::string FName;
  std::unique_ptr<TControlPeer> FPeer;
};
