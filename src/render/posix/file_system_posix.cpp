#include "file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

const char* const FolderSeparators = "/";

std::string NativePath(std::string path) { return path; }

NameKind KindOfName(const std::string& name, int& reason) {
  reason = 0;
  struct stat info;
  if (stat(name.c_str(), &info) != 0) {
    if (errno == ENOENT) return NameKind::Missing;
    reason = errno;
    return NameKind::Unknown;
  }
  if (S_ISDIR(info.st_mode)) return NameKind::Folder;
  return S_ISREG(info.st_mode) ? NameKind::File : NameKind::Other;
}

int MakeFolder(const std::string& name) { return mkdir(name.c_str(), 0777) == 0 ? 0 : errno; }

void RemoveEmptyFolder(const std::string& name) { rmdir(name.c_str()); }

int MayCreateIn(const std::string& folder) {
  return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

std::string NameRefusal(const std::string&) { return {}; }
