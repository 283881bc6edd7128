#pragma once
// Windows only: the stream buffer behind standard input when it is a console.
//
// A console hands its bytes over in its own code page (ñ comes as A4 under
// 437): its text is read through the console's wide-character call instead
// and handed on as UTF-8, one typed line as soon as Enter completes it.
// ^Z ends the input where it is typed (the console gives it as 1A, then the
// line's CR LF), as Ctrl+D does at the start of a line on a terminal.

#include <windows.h>

#include <streambuf>

class ConsoleInput : public std::streambuf {
 public:
  explicit ConsoleInput(HANDLE console) : Console(console) {}

 protected:
  int_type underflow() override;

 private:
  static constexpr DWORD WideSize = 4096;

  HANDLE Console;
  bool Ended = false;  // ^Z came, or the console can no longer be read
  // A read may end between the two halves of a surrogate pair: the first
  // waits at the front for the second.
  bool HoldsHighSurrogate = false;
  wchar_t Wide[WideSize];
  // Three bytes of UTF-8 at most for each UTF-16 unit.
  char Bytes[WideSize * 3];
};
