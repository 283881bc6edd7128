#include "file_system.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "win32_text.h"

const char* const FolderSeparators = "/\\";

std::string NativePath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

namespace {

// The names Windows keeps for its devices, with any extension after them,
// in any folder.
constexpr std::string_view DeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",
    "CONIN$", "CONOUT$",  // the console's input and output
    "COM0", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
    "LPT0", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
    // the ports with a superscript digit (U+00B9, U+00B2, U+00B3), in UTF-8
    "COM\xC2\xB9", "COM\xC2\xB2", "COM\xC2\xB3", "LPT\xC2\xB9", "LPT\xC2\xB2", "LPT\xC2\xB3"};

// Characters no name may hold; the colon only after a drive letter, which
// the checks skip.
constexpr std::string_view ForbiddenCharacters = "*?\"<>|:";

// The prefixes the checks skip: the long-name prefix "\\?\" and a drive
// ("C:"). npos for a device path ("\\.\COM1"), which names a device on purpose.
std::size_t PrefixLength(std::string_view name) {
  if (name.starts_with("\\\\.\\")) return std::string_view::npos;
  std::size_t start = name.starts_with("\\\\?\\") ? 4 : 0;
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (name.size() >= start + 2 && isLetter(name[start]) && name[start + 1] == ':') start += 2;
  return start;
}

// The device a component names ("COM9.png", "con .txt": COM9, CON), or "".
std::string_view DeviceNamed(std::string_view component) {
  std::string_view stem = component.substr(0, component.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (const std::string_view device : DeviceNames) {
    if (stem.size() != device.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < stem.size() && same; ++i) {
      const char c = stem[i] >= 'a' && stem[i] <= 'z' ? static_cast<char>(stem[i] - 32) : stem[i];
      same = c == device[i];
    }
    if (same) return device;
  }
  return {};
}

// Why one component of a name cannot be kept as written, or "". last: the
// component that names the file itself, whose final dots and spaces Windows drops.
std::string ComponentRefusal(std::string_view component, bool last) {
  if (WideFromUtf8(component).size() > NameLimit) return std::strerror(ENAMETOOLONG);
  if (const auto bad = component.find_first_of(ForbiddenCharacters); bad != std::string_view::npos) {
    return std::string("Windows forbids the character ") + component[bad] + " in a name";
  }
  if (const std::string_view device = DeviceNamed(component); !device.empty()) {
    return std::string(device) + " is the name of a device on Windows, not of a file";
  }
  if (!last || component == "." || component == "..") return {};
  std::string_view kept = component;
  while (!kept.empty() && (kept.back() == '.' || kept.back() == ' ')) kept.remove_suffix(1);
  if (kept.size() == component.size()) return {};
  return "Windows drops the dots and spaces that end a name, so it would be \"" +
         std::string(kept) + "\"";
}

}  // namespace

std::string NameRefusal(const std::string& name) {
  const std::size_t start = PrefixLength(name);
  if (start == std::string_view::npos) return {};
  std::string_view rest = std::string_view(name).substr(start);
  // A folder may be written with a separator after it ("spin\\").
  while (!rest.empty() && (rest.back() == '/' || rest.back() == '\\')) rest.remove_suffix(1);
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of(FolderSeparators);
    const bool last = end == std::string_view::npos;
    const std::string why = ComponentRefusal(rest.substr(0, end), last);
    if (!why.empty() || last) return why;
    rest.remove_prefix(end + 1);
  }
  return {};
}

NameKind KindOfName(const std::string& name, int& reason) {
  reason = 0;
  const DWORD attributes = GetFileAttributesW(SystemPath(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return NameKind::Missing;
    reason = ErrnoFromSystem(code);
    return NameKind::Unknown;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return NameKind::Folder;
  return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? NameKind::Other : NameKind::File;
}

int MakeFolder(const std::string& name) {
  return CreateDirectoryW(SystemPath(name).c_str(), nullptr) ? 0 : ErrnoFromSystem(GetLastError());
}

void RemoveEmptyFolder(const std::string& name) { RemoveDirectoryW(SystemPath(name).c_str()); }

// Windows decides by access lists when the file is made; a folder's
// read-only attribute does not forbid it. So: the folder must be there.
int MayCreateIn(const std::string& folder) {
  int reason = 0;
  switch (KindOfName(folder, reason)) {
    case NameKind::Folder:
      return 0;
    case NameKind::Missing:
      return ENOENT;
    case NameKind::Unknown:
      return reason;
    default:
      return ENOTDIR;
  }
}
