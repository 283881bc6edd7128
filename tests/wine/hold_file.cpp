// Holds a file open as a program that keeps it to itself does (an image
// viewer, an editor): no other program may read, write, delete or replace
// it, or only what SHARING lets them (r: read, w: write, d: delete or
// rename). Creates it when missing, says "held" on standard output, and
// lets go when its standard input ends.
//   hold_file.exe FILE [SHARING]
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstdio>

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr || count < 2 || count > 3) {
    std::fputs("usage: hold_file.exe FILE [SHARING]\n", stderr);
    return 2;
  }
  DWORD sharing = 0;
  for (const wchar_t* c = count == 3 ? args[2] : L""; *c != L'\0'; ++c) {
    sharing |= *c == L'r' ? FILE_SHARE_READ : *c == L'w' ? FILE_SHARE_WRITE : FILE_SHARE_DELETE;
  }
  const HANDLE file = CreateFileW(args[1], GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_file: cannot open the file (error %lu)\n", GetLastError());
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  char byte = 0;
  DWORD read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read > 0) {
  }
  CloseHandle(file);
  return 0;
}
