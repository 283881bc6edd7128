#pragma once
// The one-shot platform timer on Win32: a thread timer (SetTimer without a
// window), killed when it fires.

#include <windows.h>

#include <functional>

#include "toolkit/widget_set.h"

class Win32Timer : public TTimerPeer {
 public:
  explicit Win32Timer(std::function<void()> Expired) : FExpired(std::move(Expired)) {}
  ~Win32Timer() override { Stop(); }

  void Start(std::chrono::milliseconds Delay) override;
  void Stop() override;

 private:
  static void CALLBACK Fired(HWND, UINT, UINT_PTR Id, DWORD);

  std::function<void()> FExpired;
  UINT_PTR FId = 0;
};
