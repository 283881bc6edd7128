// The start of surfaxo-eval on Windows.
#include "program_start.h"

#include <windows.h>
// after windows.h, which it needs
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "console_input.h"
#include "standard_output.h"
#include "win32_text.h"

namespace {

// Standard error is a console that took the escape sequences' mode.
bool ErrTakesEscapes = false;

bool IsConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

// out writes to the system's handle of stream through StandardOutput. The
// buffer is never freed: the streams are flushed after every static object
// of this program has gone.
void WriteThroughSystem(DWORD stream, std::ostream& out) {
  const HANDLE handle = GetStdHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;  // none: the runtime's own
  out.flush();
  out.rdbuf(new StandardOutput(handle, IsConsole(stream)));
}

}  // namespace

std::vector<std::string> StartProgram(int, char**) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Windows before 10 knows no escape sequences and refuses the mode: the
  // progress line is then erased with spaces.
  const HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(console, &mode)) {
    ErrTakesEscapes = SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) &&
                      GetConsoleMode(console, &mode) &&
                      (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  }
  WriteThroughSystem(STD_OUTPUT_HANDLE, std::cout);
  WriteThroughSystem(STD_ERROR_HANDLE, std::cerr);
  // A console's text comes as typed, in UTF-16, not in its code page. The
  // buffer is never freed, as the output's.
  if (IsConsole(STD_INPUT_HANDLE)) std::cin.rdbuf(new ConsoleInput(GetStdHandle(STD_INPUT_HANDLE)));
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

// The C runtime's isatty says yes to any character device (NUL too), and
// with 64, not 1: a console is what answers GetConsoleMode.
TerminalKind ErrTerminal() {
  if (!IsConsole(STD_ERROR_HANDLE)) return TerminalKind::None;
  return ErrTakesEscapes ? TerminalKind::Escapes : TerminalKind::NoEscapes;
}

// A file's identity is its volume and index: MinGW's stat has no inode.
// Handles a Unix shell gave a program under Wine answer neither
// GetFileInformationByHandle nor GetFinalPathNameByHandle, and their
// FileIdInfo has the index but the volume 0: different indexes are
// different files, the same index on a volume no call names cannot be told.
SameFile InputIsOutput() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (GetFileType(in) != FILE_TYPE_DISK || GetFileType(out) != FILE_TYPE_DISK) {
    return SameFile::No;
  }
  BY_HANDLE_FILE_INFORMATION input, output;
  if (GetFileInformationByHandle(in, &input) && GetFileInformationByHandle(out, &output)) {
    const bool same = input.dwVolumeSerialNumber == output.dwVolumeSerialNumber &&
                      input.nFileIndexHigh == output.nFileIndexHigh &&
                      input.nFileIndexLow == output.nFileIndexLow;
    return same ? SameFile::Yes : SameFile::No;
  }
  FILE_ID_INFO inputId, outputId;
  if (GetFileInformationByHandleEx(in, FileIdInfo, &inputId, sizeof inputId) &&
      GetFileInformationByHandleEx(out, FileIdInfo, &outputId, sizeof outputId)) {
    if (std::memcmp(&inputId.FileId, &outputId.FileId, sizeof inputId.FileId) != 0) {
      return SameFile::No;
    }
    if (inputId.VolumeSerialNumber != 0 && outputId.VolumeSerialNumber != 0) {
      return inputId.VolumeSerialNumber == outputId.VolumeSerialNumber ? SameFile::Yes
                                                                       : SameFile::No;
    }
  }
  return SameFile::CannotTell;
}
