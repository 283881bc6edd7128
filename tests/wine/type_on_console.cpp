// Types text on a console of its own, as keys pressed one after the other,
// then runs a program with that console as its standard input and this
// program's own standard output and error; exits with the program's code,
// or 124 after ending it when it still runs after 30 s (it waits for input).
// ^Z and characters beyond the console's code page arrive as typed, which
// keys sent through a terminal Wine draws its console on do not.
//   type_on_console.exe TEXT PROGRAM [ARGUMENT...]
//     TEXT: UTF-8; each "\n" in it is a press of Enter
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Key presses and releases that type text (Enter for each newline).
std::vector<INPUT_RECORD> KeysOf(const std::wstring& text) {
  std::vector<INPUT_RECORD> keys;
  for (const wchar_t c : text) {
    for (const BOOL down : {TRUE, FALSE}) {
      INPUT_RECORD key{};
      key.EventType = KEY_EVENT;
      key.Event.KeyEvent.bKeyDown = down;
      key.Event.KeyEvent.wRepeatCount = 1;
      key.Event.KeyEvent.wVirtualKeyCode = c == L'\n' ? VK_RETURN : 0;
      key.Event.KeyEvent.uChar.UnicodeChar = c == L'\n' ? L'\r' : c;
      keys.push_back(key);
    }
  }
  return keys;
}

// One argument as a command line quotes it.
std::wstring Quoted(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr || count < 3) {
    std::fputs("usage: type_on_console.exe TEXT PROGRAM [ARGUMENT...]\n", stderr);
    return 125;
  }
  // A console of its own replaces the standard handles: the files the
  // caller gave are kept for the program.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  FreeConsole();
  if (!AllocConsole()) {
    std::fprintf(stderr, "type_on_console: no console (error %lu)\n", GetLastError());
    return 125;
  }
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE console = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                                     0, nullptr);
  std::vector<INPUT_RECORD> keys = KeysOf(args[1]);
  DWORD written = 0;
  if (console == INVALID_HANDLE_VALUE ||
      !WriteConsoleInputW(console, keys.data(), static_cast<DWORD>(keys.size()), &written)) {
    std::fprintf(stderr, "type_on_console: cannot type (error %lu)\n", GetLastError());
    return 125;
  }
  std::wstring command;
  for (int i = 2; i < count; ++i) command += (i > 2 ? L" " : L"") + Quoted(args[i]);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = console;
  start.hStdOutput = out;
  start.hStdError = err;
  SetHandleInformation(out, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  SetHandleInformation(err, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  PROCESS_INFORMATION run{};
  if (!CreateProcessW(args[2], command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                      &run)) {
    std::fprintf(stderr, "type_on_console: cannot run the program (error %lu)\n", GetLastError());
    return 125;
  }
  constexpr DWORD Patience = 30000;  // ms
  if (WaitForSingleObject(run.hProcess, Patience) == WAIT_TIMEOUT) {
    TerminateProcess(run.hProcess, 124);
    WaitForSingleObject(run.hProcess, INFINITE);
  }
  DWORD code = 125;
  GetExitCodeProcess(run.hProcess, &code);
  return static_cast<int>(code);
}
