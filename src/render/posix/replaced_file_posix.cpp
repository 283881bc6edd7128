#include "replaced_file.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// The signals that end a program from outside (Ctrl+C, kill, a closed
// terminal, Ctrl+\): each removes the temporary files that exist when it comes.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A chain of symbolic links longer than this is taken for a loop (the
// kernel's own limit).
constexpr int MaxLinkHops = 40;

// What a signal handler may read: fixed storage, no allocation. One
// temporary file exists at a time in practice; a few slots leave room.
struct TempSlot {
  volatile sig_atomic_t Used;
  char Path[PATH_MAX];
};
TempSlot TempSlots[4];
bool HandlersInstalled = false;

void OnEndingSignal(int signalNumber) {
  for (TempSlot& slot : TempSlots) {
    if (slot.Used) unlink(slot.Path);
  }
  // The default action once the handler returns: the exit status says which
  // signal ended the program, as it would have without us.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
  raise(signalNumber);
}

// A signal the caller chose to ignore (nohup, say) stays ignored.
void InstallHandlers() {
  if (HandlersInstalled) return;
  HandlersInstalled = true;
  for (int signalNumber : EndingSignals) {
    struct sigaction old {};
    if (sigaction(signalNumber, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int other : EndingSignals) sigaddset(&action.sa_mask, other);
    sigaction(signalNumber, &action, nullptr);
  }
}

// Slots change with the ending signals blocked, so a handler never sees half a name.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : EndingSignals) sigaddset(&set, signalNumber);
    sigprocmask(SIG_BLOCK, &set, &Saved);
  }
  ~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &Saved, nullptr); }

 private:
  sigset_t Saved;
};

int ClaimSlot(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  EndingSignalsBlocked blocked;
  for (int i = 0; i < static_cast<int>(std::size(TempSlots)); ++i) {
    if (TempSlots[i].Used) continue;
    std::memcpy(TempSlots[i].Path, path.c_str(), path.size() + 1);
    TempSlots[i].Used = 1;
    return i;
  }
  return -1;
}

void ReleaseSlot(int& slot) {
  if (slot < 0) return;
  EndingSignalsBlocked blocked;
  TempSlots[slot].Used = 0;
  slot = -1;
}

// The folder part of path, its final '/' kept ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from path to the name that holds (or will hold) the
// content; a link to a missing name leads to that name. 0 or an errno.
int FollowLinks(const std::string& path, std::string& target) {
  std::string current = path;
  for (int hops = 0; hops <= MaxLinkHops; ++hops) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0) {
      if (errno != ENOENT) return errno;
      target = current;
      return 0;
    }
    if (!S_ISLNK(info.st_mode)) {
      target = current;
      return 0;
    }
    std::vector<char> link(static_cast<std::size_t>(info.st_size) + PATH_MAX + 1);
    const ssize_t length = readlink(current.c_str(), link.data(), link.size() - 1);
    if (length < 0) return errno;
    const std::string next(link.data(), static_cast<std::size_t>(length));
    current = next.front() == '/' ? next : FolderOf(current) + next;
  }
  return ELOOP;
}

// Every check that needs no new file: the links followed, the target a
// regular file the caller may write (or absent), its folder writable.
// exists and info describe the target when it is there.
bool CheckTarget(const std::string& path, std::string& target, bool& exists, struct stat& info,
                 std::string& error) {
  auto fail = [&](const char* why) {
    error = "cannot write " + path + ": " + why;
    return false;
  };
  if (path.empty()) return fail("the name is empty");
  // What the name leads to as the kernel follows it, also through links
  // whose text names no file: /dev/stdout on a pipe leads to "pipe:[...]".
  exists = stat(path.c_str(), &info) == 0;
  if (exists) {
    // The rename would put the new file in place of a device or a pipe (say
    // /dev/null), which must stay what it is.
    if (S_ISDIR(info.st_mode)) return fail("it is a directory");
    if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
    if (access(path.c_str(), W_OK) != 0) return fail(std::strerror(errno));
  } else if (errno != ENOENT) {
    return fail(std::strerror(errno));
  }
  if (const int code = FollowLinks(path, target); code != 0) return fail(std::strerror(code));
  const std::string folder = FolderOf(target);
  if (access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
    return fail(std::strerror(errno));
  }
  return true;
}

// mkstemp's template beside target: its name cut so that the six random
// characters and the dot still fit the folder's name limit.
std::string TempTemplate(const std::string& target) {
  constexpr std::size_t SuffixLength = 7;  // ".XXXXXX"
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(folder.size());
  long limit = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  const std::size_t keep = std::min(name.size(), static_cast<std::size_t>(limit) - SuffixLength);
  return folder + name.substr(0, keep) + ".XXXXXX";
}

}  // namespace

bool ReplacedFile::Check(const std::string& path, std::string& error) {
  std::string target;
  bool exists = false;
  struct stat info;
  return CheckTarget(path, target, exists, info, error);
}

bool ReplacedFile::Open(const std::string& path, std::string& error) {
  Abandon();
  bool exists = false;
  struct stat info;
  if (!CheckTarget(path, Target, exists, info, error)) return false;
  Path = path;
  std::string temp = TempTemplate(Target);
  int fd = -1;
  {
    // Made and recorded with the ending signals held back: a signal comes
    // before the file exists or after the handlers know it.
    InstallHandlers();
    EndingSignalsBlocked blocked;
    fd = mkstemp(temp.data());
    if (fd >= 0) Slot = ClaimSlot(temp);
  }
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  Temp = temp;
  if (exists) {
    // Owner first: changing it may clear the set-id bits the mode then restores.
    if (fchown(fd, info.st_uid, info.st_gid) != 0) {
      [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    }
    fchmod(fd, info.st_mode & 07777);
  } else {
    // mkstemp makes the file private; a new picture is an ordinary document.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  FStream = fdopen(fd, "wb");
  if (FStream == nullptr) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    close(fd);
    Abandon();
    return false;
  }
  return true;
}

std::string ReplacedFile::CloseAndRename() {
  bool ok = std::fflush(FStream) == 0 && std::ferror(FStream) == 0 && fsync(fileno(FStream)) == 0;
  int reason = errno;
  if (std::fclose(FStream) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  FStream = nullptr;
  if (ok && std::rename(Temp.c_str(), Target.c_str()) != 0) {
    ok = false;
    reason = errno;
  }
  if (ok) return {};
  return std::strerror(reason != 0 ? reason : EIO);
}

void ReplacedFile::ForgetTemp() { ReleaseSlot(Slot); }

void ReplacedFile::RemoveTemp() { unlink(Temp.c_str()); }
