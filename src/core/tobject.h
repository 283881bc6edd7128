#pragma once
// The few pieces of the component model that the parser, the panel and the
// windows share: a common base for event senders, and notification events.

#include <functional>

// Every event passes its sender first, as a pointer to this base.
class TObject {
 public:
  virtual ~TObject() = default;
};

// A non-visual component: owned by a form and freed with it.
class TComponent : public TObject {};

// A plain notification: the routine receives the sender only.
// An unassigned (empty) event is skipped by whoever fires it.
using TNotifyEvent = std::function<void(TObject* Sender)>;
