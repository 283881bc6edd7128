#pragma once
// A file replaced whole or not at all: the new content goes into a temporary
// file beside the target, which is renamed over the target only once it is
// complete and on disk. Every output file of surfaxo-eval goes through here.
//
//   ReplacedFile file;
//   if (!file.Open(path, error)) ...        // the checks, then the temporary file
//   write into file.Stream() ...
//   if (!file.Commit(error)) ...            // flush, sync, rename
//
// What it promises:
// - the target is the end of any chain of symbolic links: the links stay and
//   the file they lead to is replaced (its temporary file sits beside it);
// - an existing target must be a regular file the caller may write
//   (access(W_OK)); it keeps its permission bits, and its owner and group
//   where the process may set them. A name with other hard links gets a new
//   file: the other names keep the old content;
// - a name as long as the system allows works (the temporary name is cut to fit);
// - SIGINT, SIGTERM, SIGHUP and SIGQUIT while a temporary file exists
//   remove it, then the signal is raised again with its default action;
// - anything not committed (an error, an exception, the destructor) removes
//   the temporary file and leaves the target as it was.
//
// On Windows (replaced_file_windows.cpp) the same, with Windows' own terms: a
// read-only target is refused; the target keeps its attributes (hidden,
// archive ...); the replace is MoveFileExW's; Ctrl+C, Ctrl+Break and a closed
// console remove the temporary file. Names are UTF-8. Links are not followed.

#include <sys/types.h>

#include <cstdio>
#include <string>

class ReplacedFile {
 public:
  ReplacedFile() = default;
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Checks that path could be replaced, without touching anything: every
  // check Open makes before it creates the temporary file. False with
  // "cannot write PATH: why" in error.
  static bool Check(const std::string& path, std::string& error);

  // Checks path and creates the temporary file. False with the reason in error.
  bool Open(const std::string& path, std::string& error);

  // Where the content goes (binary); valid from a successful Open to Commit.
  std::FILE* Stream() const { return FStream; }

  // Flushes, syncs and renames the temporary file over the target. False
  // (the temporary file removed, the target untouched) when any step fails.
  bool Commit(std::string& error);

  // Removes the temporary file, if any, and forgets it.
  void Abandon();

 private:
  // Each system's steps. Flushes the stream to disk, closes it and renames
  // Temp over Target: "" or why not, in words.
  std::string CloseAndRename();
  void ForgetTemp();  // from now on the ending signals' handler leaves Temp alone
  void RemoveTemp();

  std::string Path;    // as the caller named it, for messages
  std::string Target;  // the file that is replaced, links followed
  std::string Temp;
  std::FILE* FStream = nullptr;
  int Slot = -1;  // the signal handlers' record of Temp
};
