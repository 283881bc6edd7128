// Windows: the temporary file beside the target is made with CreateFileW and
// put in place with MoveFileExW, which replaces the target in one step.
#include "replaced_file.h"

#include <fcntl.h>
#include <io.h>

#include <cstring>
#include <mutex>
#include <random>

#include "file_system.h"
#include "win32_text.h"

namespace {

// The temporary files that exist, for the console's handler, which runs on a
// thread of its own when Ctrl+C, Ctrl+Break or a closed console ends us.
std::mutex g_tempsLock;
std::wstring g_temps[4];
bool g_handlerInstalled = false;

BOOL WINAPI OnConsoleEnd(DWORD) {
  {
    std::lock_guard<std::mutex> held(g_tempsLock);
    // The main thread may still hold the file open: it was opened for
    // sharing deletion, so the name goes now and the file with the handle.
    for (std::wstring& temp : g_temps) {
      if (!temp.empty()) DeleteFileW(temp.c_str());
    }
  }
  // The status Windows gives a program that Ctrl+C ended, which shells
  // recognise, as the signal's own exit status on Linux.
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

int ClaimSlot(const std::wstring& temp) {
  std::lock_guard<std::mutex> held(g_tempsLock);
  if (!g_handlerInstalled) g_handlerInstalled = SetConsoleCtrlHandler(OnConsoleEnd, TRUE) != 0;
  for (int i = 0; i < static_cast<int>(std::size(g_temps)); ++i) {
    if (!g_temps[i].empty()) continue;
    g_temps[i] = temp;
    return i;
  }
  return -1;
}

void ReleaseSlot(int& slot) {
  if (slot < 0) return;
  std::lock_guard<std::mutex> held(g_tempsLock);
  g_temps[slot].clear();
  slot = -1;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of(FolderSeparators);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whether another program has path open. A file opened with write or
// delete sharing may be written but not replaced: the replacing rename
// fails as "access denied", as for a file one may not change at all.
bool InUse(const std::string& path) {
  // Asking for the file to ourselves fails while any other program has it.
  const HANDLE file = CreateFileW(SystemPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// The checks that need no new file. attributes: the target's, or
// INVALID_FILE_ATTRIBUTES when it is not there.
bool CheckTarget(const std::string& path, DWORD& attributes, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = "cannot write " + path + ": " + why;
    return false;
  };
  if (path.empty()) return fail("the name is empty");
  if (const std::string why = NameRefusal(path); !why.empty()) return fail(why);
  const std::wstring target = SystemPath(path);
  attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND) return fail(SystemErrorText(code));
  } else {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail("it is a directory");
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return fail(std::strerror(EACCES));
    // Opening it for writing asks its access list, and tells a disk file
    // from a device (NUL, CON ...), which must stay what it is.
    HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail(SystemErrorText(GetLastError()));
    const DWORD type = GetFileType(file);
    CloseHandle(file);
    if (type != FILE_TYPE_DISK) return fail("it is not a regular file");
  }
  const std::string folder = FolderOf(path);
  if (const int reason = MayCreateIn(folder.empty() ? "." : folder); reason != 0) {
    return fail(std::strerror(reason));
  }
  return true;
}

// The temporary file's name beside target, without its random suffix: the
// target's own name cut so that the name with the suffix still fits.
std::wstring TempBase(const std::wstring& target, std::size_t suffixLength) {
  const std::size_t slash = target.find_last_of(L"\\/");
  const std::size_t start = slash == std::wstring::npos ? 0 : slash + 1;
  std::size_t keep = target.size() - start;
  if (keep + suffixLength > NameLimit) keep = NameLimit - suffixLength;
  // Never half of a character beyond the Basic Multilingual Plane.
  if (keep > 0 && IS_HIGH_SURROGATE(target[start + keep - 1])) --keep;
  return target.substr(0, start + keep);
}

// A dot and six letters or digits, as mkstemp would add.
constexpr std::size_t TempSuffixLength = 7;
std::wstring RandomSuffix() {
  static std::mt19937 random(std::random_device{}() ^ GetCurrentProcessId() ^ GetTickCount());
  static constexpr wchar_t Letters[] =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::wstring suffix = L".";
  suffix.reserve(TempSuffixLength);
  for (int i = 0; i < 6; ++i) suffix += Letters[random() % (std::size(Letters) - 1)];
  return suffix;
}

}  // namespace

bool ReplacedFile::Check(const std::string& path, std::string& error) {
  DWORD attributes = 0;
  return CheckTarget(path, attributes, error);
}

bool ReplacedFile::Open(const std::string& path, std::string& error) {
  Abandon();
  DWORD attributes = 0;
  if (!CheckTarget(path, attributes, error)) return false;
  Path = path;
  Target = path;
  // The new file gets the target's attributes (hidden, archive ...), which
  // the replace then keeps in place.
  const DWORD newAttributes =
      attributes == INVALID_FILE_ATTRIBUTES
          ? FILE_ATTRIBUTE_NORMAL
          : (attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                           FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
  const std::wstring base = TempBase(SystemPath(Target), TempSuffixLength);
  HANDLE file = INVALID_HANDLE_VALUE;
  std::wstring temp;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temp = base + RandomSuffix();
    Slot = ClaimSlot(temp);
    file = CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                       CREATE_NEW, newAttributes == 0 ? FILE_ATTRIBUTE_NORMAL : newAttributes,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      ReleaseSlot(Slot);
      if (code != ERROR_FILE_EXISTS) {
        error = "cannot write " + path + ": " + SystemErrorText(code);
        return false;
      }
    }
  }
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot write " + path + ": " + std::strerror(EEXIST);
    return false;
  }
  Temp = Utf8FromWide(temp.c_str());
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | _O_WRONLY);
  FStream = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
  if (FStream == nullptr) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    if (fd >= 0) {
      _close(fd);
    } else {
      CloseHandle(file);
    }
    Abandon();
    return false;
  }
  return true;
}

std::string ReplacedFile::CloseAndRename() {
  std::string reason;
  // The first failure's reason is the one to tell.
  const auto failed = [&](std::string why) {
    if (reason.empty()) reason = why.empty() ? std::strerror(EIO) : std::move(why);
  };
  const auto runtimeReason = [] { return errno != 0 ? std::strerror(errno) : ""; };
  errno = 0;
  if (std::fflush(FStream) != 0 || std::ferror(FStream) != 0) failed(runtimeReason());
  if (reason.empty() &&
      !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(FStream))))) {
    failed(SystemErrorText(GetLastError()));
  }
  if (std::fclose(FStream) != 0) failed(runtimeReason());
  FStream = nullptr;
  if (reason.empty() && !MoveFileExW(SystemPath(Temp).c_str(), SystemPath(Target).c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    failed(SystemErrorText(code == ERROR_ACCESS_DENIED && InUse(Target) ? ERROR_SHARING_VIOLATION
                                                                         : code));
  }
  return reason;
}

void ReplacedFile::ForgetTemp() { ReleaseSlot(Slot); }

void ReplacedFile::RemoveTemp() { DeleteFileW(SystemPath(Temp).c_str()); }
