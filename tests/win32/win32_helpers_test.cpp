// Windows' plumbing (src/win32): text between UTF-8 and UTF-16, the system's
// error codes as errno values and texts, long file names, window classes and
// the objects behind windows, and the windows' density. Run under Wine on the
// build machine.

#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "win32_dpi.h"
#include "win32_text.h"
#include "win32_window_class.h"

namespace {

struct TextCase {
  const char* Name;
  std::string Utf8;
  std::wstring Wide;
};

class Text : public ::testing::TestWithParam<TextCase> {};

TEST_P(Text, GoesBothWaysUnchanged) {
  const TextCase& c = GetParam();
  EXPECT_EQ(WideFromUtf8(c.Utf8), c.Wide);
  EXPECT_EQ(Utf8FromWide(c.Wide), c.Utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Text,
    ::testing::Values(TextCase{"Empty", "", L""},
                      TextCase{"Ascii", "Sin(X*3)", L"Sin(X*3)"},
                      TextCase{"Latin1", "Gr\xC3\xA1" "fica", L"Gr\u00E1fica"},
                      TextCase{"Euro", "\xE2\x82\xAC", L"\u20AC"},
                      // Beyond the BMP: one character, two UTF-16 units.
                      TextCase{"Surrogates", "x\xF0\x9D\x91\xA5y", L"x\xD835\xDC65y"},
                      // An embedded NUL is text like any other.
                      TextCase{"Nul", std::string("a\0b", 3), std::wstring(L"a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WindowText, ReadsALongCaptionWhole) {
  const std::string caption(5000, 'x');
  const HWND window = CreateWindowExW(0, L"STATIC", WideFromUtf8(caption + "\xC3\xA9").c_str(),
                                      WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WindowText(window), caption + "\xC3\xA9");
  DestroyWindow(window);
}

struct ErrorCase {
  DWORD Code;
  int Errno;
  const char* Text;  // null: strerror of Errno
};

TEST(SystemErrors, MapToErrnoAndTheirTexts) {
  const ErrorCase cases[] = {
      {ERROR_FILE_NOT_FOUND, ENOENT, nullptr},
      {ERROR_PATH_NOT_FOUND, ENOENT, nullptr},
      {ERROR_ACCESS_DENIED, EACCES, nullptr},
      {ERROR_DISK_FULL, ENOSPC, nullptr},
      {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG, nullptr},
      {ERROR_BROKEN_PIPE, EPIPE, nullptr},
      // Held by another program: no question of permissions.
      {ERROR_SHARING_VIOLATION, EACCES, "it is in use by another program"},
      {ERROR_BAD_NETPATH, ENOENT, "the network path cannot be reached"},
      {ERROR_BAD_DEV_TYPE, EIO, "the network path cannot be reached"},
      {ERROR_INVALID_FUNCTION, EIO, nullptr},  // anything else
  };
  for (const ErrorCase& c : cases) {
    EXPECT_EQ(ErrnoFromSystem(c.Code), c.Errno) << c.Code;
    EXPECT_EQ(SystemErrorText(c.Code), c.Text != nullptr ? c.Text : std::strerror(c.Errno)) << c.Code;
  }
}

TEST(SystemPath, TakesTheLongFormOnlyWhereTheShortOneFails) {
  const std::string folder(300, 'd');
  // Each name, and how the start of its system form must read.
  const struct {
    std::string Name;
    std::wstring Starts;
    bool Same;  // the name as it stands
  } cases[] = {
      {"short.png", L"short.png", true},
      {"C:\\" + folder + "\\a.png", L"\\\\?\\C:\\ddd", false},
      {"\\\\server\\share\\" + folder + "\\a.png", L"\\\\?\\UNC\\server\\share\\ddd", false},
      {"\\\\?\\C:\\x.png", L"\\\\?\\C:\\x.png", true},
  };
  for (const auto& c : cases) {
    const std::wstring path = SystemPath(c.Name);
    EXPECT_TRUE(path.starts_with(c.Starts)) << c.Name.substr(0, 40);
    if (c.Same) EXPECT_EQ(path, WideFromUtf8(c.Name));
  }
}

LRESULT CALLBACK Plain(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcW(window, message, w, l);
}

TEST(WindowClass, RegistersOnceAndKeepsEachWindowsObject) {
  EXPECT_TRUE(RegisterWindowClass(L"SurfaxoHelperTest", &Plain));
  EXPECT_TRUE(RegisterWindowClass(L"SurfaxoHelperTest", &Plain));  // there already
  const HWND window = CreateWindowExW(0, L"SurfaxoHelperTest", L"", WS_POPUP, 0, 0, 10, 10,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WindowObject(window), nullptr);
  int object = 0;
  SetWindowObject(window, &object);
  EXPECT_EQ(WindowObjectAs<int>(window), &object);
  SetWindowObject(window, nullptr);
  EXPECT_EQ(WindowObject(window), nullptr);
  EXPECT_GE(WindowDpi(window), 96u);
  DestroyWindow(window);
}

}  // namespace
