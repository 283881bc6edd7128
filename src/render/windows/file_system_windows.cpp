#include "file_system.h"

#include "win32_text.h"

const char* const FolderSeparators = "/\\";

NameKind KindOfName(const std::string& name, int& reason) {
  reason = 0;
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(name).c_str());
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
  return CreateDirectoryW(WideFromUtf8(name).c_str(), nullptr) ? 0 : ErrnoFromSystem(GetLastError());
}

void RemoveEmptyFolder(const std::string& name) { RemoveDirectoryW(WideFromUtf8(name).c_str()); }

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
