#pragma once
// surfaxo-eval run as a real process, the way scripts and shells run it:
// its standard streams, limits, signal dispositions and user set up in the
// child between fork and exec.

#include <sys/types.h>

#include <string>
#include <thread>
#include <vector>

struct ChildOptions {
  std::vector<std::string> args;   // after the program's name
  std::string input;               // written to standard input through a pipe
  std::string stdinPath;           // or this file opened as standard input
  std::string stdoutPath;          // standard output to this file (/dev/full, say)
  bool appendStdout = false;       // opened for appending (>>), not truncated
  int stdoutFd = -1;               // or this descriptor (a pipe)
  bool closeStdout = false;        // no standard output at all
  int stderrFd = -1;               // standard error to this descriptor (a terminal)
  std::vector<std::string> env;    // NAME=VALUE added to the environment
  long long memoryLimit = 0;       // RLIMIT_AS in bytes, 0 for none
  long long fileSizeLimit = 0;     // RLIMIT_FSIZE in bytes (ulimit -f), 0 for none
  bool ignoreSigpipe = false;      // SIGPIPE ignored, as some callers leave it
  bool asNobody = false;           // run as the unprivileged user nobody
  std::string workDir;             // the current folder, if not ours
};

struct ChildResult {
  int status = 0;  // as from waitpid
  std::string out;
  std::string err;
  bool Exited(int code) const;
  bool KilledBy(int signal_number) const;
};

class Child {
 public:
  // Starts program with the options; stdout and stderr go to files read back
  // by Wait unless the options send them elsewhere.
  Child(const std::string& program, const ChildOptions& options);
  ~Child();
  pid_t Pid() const { return pid_; }
  ChildResult Wait();

 private:
  pid_t pid_ = -1;
  std::string outFile_, errFile_;
  std::thread writer_;
};

ChildResult RunChild(const std::string& program, const ChildOptions& options);

// The path of the surfaxo-eval under test.
std::string EvalProgram();
