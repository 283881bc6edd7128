#pragma once
// Windows only: text between the program's UTF-8 and the system's UTF-16
// (names, captions, command lines), and the system's error codes as the
// errno values whose texts the messages show (the same texts as on Linux).

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view wide);

// A window's text (a caption, an edit field's contents), whole.
std::string WindowText(HWND window);

inline int ErrnoFromSystem(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_BROKEN_PIPE:  // the reader has gone
    case ERROR_NO_DATA:
      return EPIPE;
    default:
      return EIO;
  }
}

// What a failed file call's code means for the person who named the file:
// the errno texts where they say it, plain words where they would mislead
// (a file another program holds is no question of permissions).
inline std::string SystemErrorText(DWORD code) {
  switch (code) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return "it is in use by another program";
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_DEV_TYPE:  // what Wine says of a server it cannot find
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_NETNAME_DELETED:
    case ERROR_REM_NOT_LIST:
    case ERROR_UNEXP_NET_ERR:
      return "the network path cannot be reached";
    default:
      return std::strerror(ErrnoFromSystem(code));
  }
}

// The longest name a folder keeps, in UTF-16 units: the same on every file
// system Windows writes (NTFS, FAT's long names, exFAT, ReFS). Asking the
// volume would read its label too, which a user may not be allowed to.
constexpr std::size_t NameLimit = 255;

// name as the wide-character file calls take it. A name whose full form is
// as long as MAX_PATH or longer only works in the long-name form
// ("\\?\C:\...", "\\?\UNC\server\..."), which takes the name as it stands:
// so it is the full form, separators and "." and ".." resolved.
inline std::wstring SystemPath(const std::string& name) {
  std::wstring wide = WideFromUtf8(name);
  if (wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) return wide;
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  // Room for the 8.3 name Windows may add to a folder (12 characters).
  constexpr DWORD ShortEnough = MAX_PATH - 12;
  if (length < ShortEnough || length >= size) return wide;
  full.resize(length);
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}
