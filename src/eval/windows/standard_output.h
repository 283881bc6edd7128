#pragma once
// Windows only: the stream buffer behind standard output and error.
//
// A console shows bytes in its own code page (437 makes "Expresión" read
// "Expresi├│n"): text for a console goes to the console's wide-character
// call as UTF-16 instead. Files and pipes get the UTF-8 bytes, as on Linux,
// through WriteFile, so that a failed write leaves the system's own reason
// in errno: the C runtime loses it (Wine's says "Invalid argument" for a
// disk that filled up).

#include <windows.h>

#include <streambuf>

class StandardOutput : public std::streambuf {
 public:
  // console: handle is a console (GetConsoleMode answers for it).
  StandardOutput(HANDLE handle, bool console);

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes what is held; on a console only complete characters, the bytes
  // of one cut at the end of the buffer waiting for the rest. False, with
  // errno set, when the write failed.
  bool Drain();
  bool WriteToConsole(const char* text, std::size_t size);
  bool WriteToFile(const char* bytes, std::size_t size);

  HANDLE Handle;
  bool Console;
  char Bytes[65536];
};
