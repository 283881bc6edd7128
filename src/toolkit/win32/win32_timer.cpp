/*
 * Maps the system's timer ids back to the objects that armed them, since the callback of a timer
 * without a window receives just an id.
 */
#include "win32_timer.h"

#include <map>

#include "win32_control_peer.h"

namespace {

// The armed timers, by the id the system gave them.
std::map<UINT_PTR, Win32Timer*>& Armed() {
  static std::map<UINT_PTR, Win32Timer*> timers;
  return timers;
}

}  // namespace

void Win32Timer::Start(std::chrono::milliseconds Delay) {
  Stop();
  FId = SetTimer(nullptr, 0, static_cast<UINT>(Delay.count()), &Win32Timer::Fired);
  if (FId != 0) Armed()[FId] = this;
}

void Win32Timer::Stop() {
  if (FId == 0) return;
  KillTimer(nullptr, FId);
  Armed().erase(FId);
  FId = 0;
}

void CALLBACK Win32Timer::Fired(HWND, UINT, UINT_PTR Id, DWORD) {
  const auto found = Armed().find(Id);
  if (found == Armed().end()) {
    KillTimer(nullptr, Id);
    return;
  }
  Win32Timer* timer = found->second;
  // Stopped before FExpired runs, so that a handler may call Start without its new timer being
  // killed here.
  timer->Stop();
  Guarded([&] { timer->FExpired(); });
}
