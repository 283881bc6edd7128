// What every system's ReplacedFile shares: the order of the steps. The
// steps themselves are each system's (replaced_file_posix.cpp,
// replaced_file_windows.cpp).
#include "replaced_file.h"

ReplacedFile::~ReplacedFile() { Abandon(); }

bool ReplacedFile::Commit(std::string& error) {
  if (FStream == nullptr) {
    error = "cannot write " + Path + ": it is not open";
    return false;
  }
  if (const std::string reason = CloseAndRename(); !reason.empty()) {
    error = "cannot write " + Path + ": " + reason;
    Abandon();
    return false;
  }
  Temp.clear();
  ForgetTemp();
  return true;
}

void ReplacedFile::Abandon() {
  if (FStream != nullptr) {
    std::fclose(FStream);
    FStream = nullptr;
  }
  if (!Temp.empty()) {
    // Forgotten first, so that an ending signal cannot remove a name reused since.
    ForgetTemp();
    RemoveTemp();
    Temp.clear();
  }
  ForgetTemp();
}
