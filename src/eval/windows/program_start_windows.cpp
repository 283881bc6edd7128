// The start of surfaxo-eval on Windows.
#include "program_start.h"

#include <windows.h>
// after windows.h, which it needs
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "win32_text.h"

std::vector<std::string> StartProgram(int, char**) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(console, &mode)) {
    SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

// The file's identity is its volume and index: MinGW's stat has no inode.
bool InputIsOutput() {
  BY_HANDLE_FILE_INFORMATION input, output;
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  return GetFileType(in) == FILE_TYPE_DISK && GetFileType(out) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(in, &input) && GetFileInformationByHandle(out, &output) &&
         input.dwVolumeSerialNumber == output.dwVolumeSerialNumber &&
         input.nFileIndexHigh == output.nFileIndexHigh &&
         input.nFileIndexLow == output.nFileIndexLow;
}
