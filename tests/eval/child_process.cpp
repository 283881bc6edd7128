#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TempName(const char* what) {
  std::string name = std::string("/tmp/surfaxo-child-") + what + "-XXXXXX";
  const int fd = mkstemp(name.data());
  close(fd);
  return name;
}

// In the child: moves fd to target, or fails the child.
void Place(int fd, int target) {
  if (fd < 0 || dup2(fd, target) < 0) _exit(127);
  if (fd != target) close(fd);
}

}  // namespace

bool ChildResult::Exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

bool ChildResult::KilledBy(int signal_number) const {
  return WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
}

std::string EvalProgram() { return SURFAXO_EVAL_PROGRAM; }

Child::Child(const std::string& program, const ChildOptions& options) {
  outFile_ = TempName("out");
  errFile_ = TempName("err");
  int input[2] = {-1, -1};
  const bool piped = options.stdinPath.empty();
  // Close-on-exec: no other child may hold the pipe open.
  if (piped && pipe2(input, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    if (piped) {
      close(input[1]);
      Place(input[0], 0);
    } else {
      Place(open(options.stdinPath.c_str(), O_RDONLY), 0);
    }
    if (options.closeStdout) {
      close(1);
    } else if (options.stdoutFd >= 0) {
      Place(dup(options.stdoutFd), 1);
    } else {
      const std::string& out = options.stdoutPath.empty() ? outFile_ : options.stdoutPath;
      Place(open(out.c_str(), O_WRONLY | (options.appendStdout ? O_APPEND : O_TRUNC)), 1);
    }
    Place(options.stderrFd >= 0 ? dup(options.stderrFd) : open(errFile_.c_str(), O_WRONLY | O_TRUNC),
          2);
    for (const std::string& setting : options.env) putenv(strdup(setting.c_str()));
    const auto limit = [](int resource, long long bytes) {
      const rlimit value{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
      setrlimit(resource, &value);
    };
    if (options.memoryLimit > 0) limit(RLIMIT_AS, options.memoryLimit);
    if (options.fileSizeLimit > 0) limit(RLIMIT_FSIZE, options.fileSizeLimit);
    limit(RLIMIT_CORE, 0);  // a child a test ends by SIGQUIT leaves no core file
    signal(SIGPIPE, options.ignoreSigpipe ? SIG_IGN : SIG_DFL);
    // The program is opened while the caller may still reach it: a checkout in
    // a folder closed to others (root's home, a new user's) is no place the
    // unprivileged user could run it from by name.
    const int executable = open(program.c_str(), O_RDONLY | O_CLOEXEC);
    if (options.asNobody) {
      // What runuser or setpriv do: no extra groups, then the group, then the user.
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
    }
    if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) _exit(125);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    fexecve(executable, argv.data(), environ);
    _exit(127);
  }
  if (piped) {
    close(input[0]);
    // A separate writer: the child may read slowly, or stop reading.
    writer_ = std::thread([fd = input[1], text = options.input] {
      signal(SIGPIPE, SIG_IGN);
      std::size_t done = 0;
      while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      close(fd);
    });
  }
}

Child::~Child() {
  if (pid_ > 0) Wait();
  unlink(outFile_.c_str());
  unlink(errFile_.c_str());
}

ChildResult Child::Wait() {
  ChildResult result;
  if (pid_ <= 0) return result;
  waitpid(pid_, &result.status, 0);
  pid_ = -1;
  if (writer_.joinable()) writer_.join();
  result.out = ReadAll(outFile_);
  result.err = ReadAll(errFile_);
  return result;
}

ChildResult RunChild(const std::string& program, const ChildOptions& options) {
  Child child(program, options);
  return child.Wait();
}
