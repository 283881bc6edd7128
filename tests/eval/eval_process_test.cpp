// surfaxo-eval run as a process: what a script or a packager meets at the
// edges where the program touches the system.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsPng(const fs::path& path) { return Contents(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

// Whether path holds what its name asks --render for: a PNG picture, a GIF
// film or a page.
bool HoldsItsFormat(const fs::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".gif") return Contents(path).rfind("GIF89a", 0) == 0;
  if (ext == ".html") return Contents(path).rfind("<!DOCTYPE html>", 0) == 0;
  return IsPng(path);
}

// A scratch folder anyone may write into, so that the unprivileged user can
// work in it too.
class EvalProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = "/tmp/surfaxo-eval-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    chmod(Dir.c_str(), 0777);
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::string Path(const std::string& name) const { return (Dir / name).string(); }

  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(Dir)) {
      names.insert(entry.path().lexically_relative(Dir).string());  // links as links
    }
    return names;
  }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  // Runs surfaxo-eval, which must refuse to write named (exit 2, a message
  // that names it) and leave the scratch folder as it was; what it said.
  std::string ExpectRefused(const ChildOptions& options, const std::string& named) const {
    const auto before = Listing();
    const ChildResult r = RunChild(EvalProgram(), options);
    EXPECT_TRUE(r.Exited(2)) << r.status;
    EXPECT_EQ(r.err.rfind("surfaxo-eval: cannot write " + named + ": ", 0), 0u) << r.err;
    EXPECT_EQ(Listing(), before);
    return r.err;
  }

  fs::path Dir;
};

ChildResult Eval(ChildOptions options) { return RunChild(EvalProgram(), options); }

// Every output mode checks its output: a failed write is exit 2 with the
// reason, and it wins over what the run would otherwise have said.
TEST(EvalProcess, FailedOutputIsExitTwoAndWinsOverOtherOutcomes) {
  struct {
    std::vector<std::string> args;
    std::string input;
  } const cases[] = {
      {{"1+1"}, ""},
      {{"Ln(0)"}, ""},  // 1 otherwise
      {{"--json", "1"}, ""},
      {{}, "1\n2\n"},
      {{"--grid", "X"}, ""},
      {{"--grid", "X", "--format", "ply"}, ""},
      {{"--grid", "Exp(Y*100)"}, ""},  // 3 otherwise
      {{"--help"}, ""},
      {{"--version"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "stdin" : c.args[0]);
    ChildOptions full;
    full.args = c.args;
    full.input = c.input;
    full.stdoutPath = "/dev/full";
    const ChildResult r = Eval(full);
    EXPECT_TRUE(r.Exited(2)) << r.status;
    EXPECT_NE(r.err.find("surfaxo-eval: cannot write standard output: No space left on device\n"),
              std::string::npos)
        << r.err;

    ChildOptions closed = full;
    closed.stdoutPath.clear();
    closed.closeStdout = true;
    const ChildResult c2 = Eval(closed);
    EXPECT_TRUE(c2.Exited(2)) << c2.status;
    EXPECT_NE(c2.err.find("surfaxo-eval: cannot write standard output: Bad file descriptor\n"),
              std::string::npos)
        << c2.err;
  }
}

// A reader that leaves ends the program by SIGPIPE, quietly, as for any
// filter; a caller that ignores SIGPIPE gets EPIPE as a failed write.
TEST(EvalProcess, ABrokenPipeEndsByTheSignalOrIsAFailedWrite) {
  for (bool ignored : {false, true}) {
    SCOPED_TRACE(ignored);
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);  // the child holds only its standard output
    ChildOptions options;
    options.args = {"--grid", "X", "--format", "ply"};  // far more than a pipe holds
    options.stdoutFd = fds[1];
    options.ignoreSigpipe = ignored;
    Child child(EvalProgram(), options);
    close(fds[1]);
    char head[100];
    ASSERT_GT(read(fds[0], head, sizeof head), 0);
    close(fds[0]);
    const ChildResult r = child.Wait();
    if (ignored) {
      EXPECT_TRUE(r.Exited(2)) << r.status;
      EXPECT_EQ(r.err, "surfaxo-eval: cannot write standard output: Broken pipe\n");
    } else {
      EXPECT_TRUE(r.KilledBy(SIGPIPE)) << r.status;
      EXPECT_EQ(r.err, "");
    }
  }
}

TEST(EvalProcess, InputThatCannotBeReadIsExitTwo) {
  ChildOptions options;
  options.stdinPath = "/";
  const ChildResult r = Eval(options);
  EXPECT_TRUE(r.Exited(2)) << r.status;
  EXPECT_EQ(r.err, "surfaxo-eval: cannot read standard input: Is a directory\n");
}

// A 200 MB line under a 100 MB address-space limit: only what the parser
// can take is held; the line fails as too long and the next one is read.
TEST(EvalProcess, AHugeLineIsReadInLittleMemory) {
  ChildOptions options;
  options.input = std::string(200'000'000, '1') + "\r\n1+1\n";
  options.memoryLimit = 100LL << 20;
  const ChildResult r = Eval(options);
  EXPECT_TRUE(r.Exited(1)) << r.status << r.err;
  EXPECT_EQ(r.out, "Error! Expresión demasiado larga.\n2\n");
}

// 4: the parser's internal check, 6: memory, both as main maps what
// escapes the command; the output made before stays.
TEST(EvalProcess, MainMapsWhatEscapesTheCommand) {
  struct {
    const char* arg;
    int code;
    const char* err;
  } const cases[] = {
      {"logic", 4, "surfaxo-eval: Bad token state\n"},
      {"memory", 6, "surfaxo-eval: not enough memory\n"},
  };
  for (const auto& c : cases) {
    ChildOptions options;
    options.args = {c.arg};
    const ChildResult r = RunChild(SURFAXO_THROWING_EVAL, options);
    EXPECT_TRUE(r.Exited(c.code)) << r.status;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "partial output\n");
  }
}

// Pictures are drawn without OpenGL: with no GL driver to be found, a
// picture and a film are still made. 6 when a picture needs more memory than
// there is; and the path's checks come before it.
TEST_F(EvalProcessTest, PicturesNeedNoOpenGLNoMemoryIsSixABadPathIsTwoFirst) {
  ChildOptions noGL;
  noGL.env = {"__EGL_VENDOR_LIBRARY_FILENAMES=" + Path("missing/vendor.json"),
              "LIBGL_DRIVERS_PATH=" + Path("missing"), "DISPLAY=", "WAYLAND_DISPLAY="};
  const std::vector<std::vector<std::string>> runs = {
      {"--render", Path("pic.png"), "X"},
      {"--render", Path("spin.gif"), "--frames", "2", "X"},
      {"--render", Path("page.html"), "X"},
  };
  for (const auto& args : runs) {
    noGL.args = args;
    const ChildResult r = Eval(noGL);
    EXPECT_TRUE(r.Exited(0)) << args[1] << ": " << r.status << r.err;
    EXPECT_EQ(r.err, "") << args[1];
    EXPECT_TRUE(HoldsItsFormat(args[1])) << args[1];
    fs::remove(args[1]);
  }

  ChildOptions big;
  big.args = {"--render", Path("big.png"), "--size", "8192x8192", "X"};
  big.memoryLimit = 300LL << 20;
  const ChildResult memory = Eval(big);
  EXPECT_TRUE(memory.Exited(6)) << memory.status << memory.err;
  EXPECT_EQ(memory.err, "surfaxo-eval: not enough memory for a 8192x8192 picture\n");

  big.args[1] = Path("missing/big.png");
  const ChildResult path = Eval(big);
  EXPECT_TRUE(path.Exited(2)) << path.status;
  EXPECT_EQ(path.err, "surfaxo-eval: cannot write " + Path("missing/big.png") +
                          ": No such file or directory\n");
  EXPECT_TRUE(Listing().empty());
}

// A replaced picture keeps the permission bits and the owner of the file
// it replaces.
TEST_F(EvalProcessTest, AReplacedFileKeepsItsModeAndOwner) {
  for (const char* name : {"pic.png", "spin.gif", "page.html"}) {
    for (mode_t mode : {0600, 0640, 0755}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(mode));
      Write(name, "old");
      ASSERT_EQ(chmod(Path(name).c_str(), mode), 0);
      const bool root = getuid() == 0;
      if (root) {
        ASSERT_EQ(chown(Path(name).c_str(), 65534, 65534), 0);
      }
      ChildOptions options;
      options.args = {"--render", Path(name), "--size", "32x24", "X"};
      const ChildResult r = Eval(options);
      ASSERT_TRUE(r.Exited(0)) << r.err;
      struct stat info;
      ASSERT_EQ(stat(Path(name).c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode);
      if (root) {
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
      }
      EXPECT_TRUE(HoldsItsFormat(Path(name)));
      EXPECT_EQ(Listing(), std::set<std::string>{name});
      fs::remove(Path(name));
    }
  }
}

// What the caller may not write is refused before anything is drawn, and
// left as it was. Run as an unprivileged user: root may write anything.
TEST_F(EvalProcessTest, WhatTheCallerMayNotWriteIsRefused) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to become the user nobody";
  Write("roots.png", "root's");  // another's file in a folder anyone may write
  Write("readonly.png", "read-only");
  ASSERT_EQ(chown(Path("readonly.png").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(Path("readonly.png").c_str(), 0444), 0);
  fs::create_directory(Path("closed"));  // root's, 0755
  fs::create_directory(Path("frames"));
  chmod(Path("frames").c_str(), 0777);
  Write("frames/frame-0002.png", "root's frame");
  const auto before = Listing();
  struct {
    std::vector<std::string> args;
    std::string named;
  } const cases[] = {
      {{"--render", Path("roots.png"), "X"}, Path("roots.png")},
      {{"--render", Path("readonly.png"), "X"}, Path("readonly.png")},
      {{"--render", Path("closed/new.png"), "X"}, Path("closed/new.png")},
      {{"--render", "--frames", "3", "--out", Path("frames"), "X"}, Path("frames/frame-0002.png")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    ChildOptions options;
    options.args = c.args;
    options.asNobody = true;
    const ChildResult r = Eval(options);
    EXPECT_TRUE(r.Exited(2)) << r.status;
    EXPECT_EQ(r.err, "surfaxo-eval: cannot write " + c.named + ": Permission denied\n");
    EXPECT_EQ(Listing(), before);
  }
  EXPECT_EQ(Contents(Path("roots.png")), "root's");
  EXPECT_EQ(Contents(Path("readonly.png")), "read-only");
}

// A symbolic link is followed: the file it leads to is replaced (its
// temporary file beside it) and the link stays. A name with another hard
// link gets a new file; the other name keeps the old picture.
TEST_F(EvalProcessTest, LinksAreFollowedAndHardLinksSplit) {
  fs::create_directory(Path("real"));
  Write("real/pic.png", "old");
  fs::create_symlink("real/pic.png", Path("link.png"));
  fs::create_symlink("link.png", Path("chain.png"));
  fs::create_symlink("real/new.png", Path("dangling.png"));
  fs::create_hard_link(Path("real/pic.png"), Path("hard.png"));
  const auto render = [&](const std::string& name) {
    ChildOptions options;
    options.args = {"--render", Path(name), "X"};
    return Eval(options);
  };
  ASSERT_TRUE(render("chain.png").Exited(0));
  EXPECT_TRUE(fs::is_symlink(Path("chain.png")));
  EXPECT_TRUE(fs::is_symlink(Path("link.png")));
  EXPECT_EQ(fs::read_symlink(Path("link.png")), "real/pic.png");
  EXPECT_TRUE(IsPng(Path("real/pic.png")));
  EXPECT_EQ(Contents(Path("hard.png")), "old");

  ASSERT_TRUE(render("dangling.png").Exited(0));
  EXPECT_TRUE(fs::is_symlink(Path("dangling.png")));
  EXPECT_TRUE(IsPng(Path("real/new.png")));
  EXPECT_EQ(Listing(), (std::set<std::string>{"real", "real/pic.png", "real/new.png", "link.png",
                                              "chain.png", "dangling.png", "hard.png"}));
}

// Names up to the system's limit work; the temporary name is cut to fit.
TEST_F(EvalProcessTest, NamesUpToTheSystemLimitWork) {
  for (std::size_t length : {250u, 255u, 256u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".png";
    ChildOptions options;
    options.args = {"--render", Path(name), "X"};
    const ChildResult r = Eval(options);
    if (length <= 255) {
      EXPECT_TRUE(r.Exited(0)) << r.err;
      EXPECT_TRUE(IsPng(Path(name)));
      EXPECT_EQ(Listing(), std::set<std::string>{name});
      fs::remove(Path(name));
    } else {
      EXPECT_TRUE(r.Exited(2));
      EXPECT_EQ(r.err, "surfaxo-eval: cannot write " + Path(name) + ": File name too long\n");
    }
  }
}

// Waits until a name with a temporary suffix shows in folder; false after a minute.
bool AwaitTemporaryFile(const fs::path& folder, pid_t pid) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < end) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      for (const char* suffix : {".png.", ".gif."}) {
        if (name.find(suffix) != std::string::npos) return true;
      }
    }
    if (kill(pid, 0) != 0) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// Interrupted while a picture is being written, the program removes the
// temporary file and ends by the signal; the frames already written stay.
TEST_F(EvalProcessTest, SignalsRemoveTheTemporaryFile) {
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signalNumber);
    // One picture, and a film (its temporary file is there from before its
    // first frame).
    for (const auto& [name, size] : {std::pair{"big.png", "4096x4096"}, {"spin.gif", "2048x2048"}}) {
      ChildOptions one;
      one.args = {"--render", Path(name), "--size", size, "Sin(X*X+Y*Y)"};
      Child picture(EvalProgram(), one);
      ASSERT_TRUE(AwaitTemporaryFile(Dir, picture.Pid()));
      kill(picture.Pid(), signalNumber);
      EXPECT_TRUE(picture.Wait().KilledBy(signalNumber));
      EXPECT_TRUE(Listing().empty());
    }

    ChildOptions frames;
    frames.args = {"--render", "--frames", "50", "--out", Path("spin"), "--size", "2048x2048", "X*Y"};
    Child run(EvalProgram(), frames);
    while (!fs::exists(Path("spin/frame-0002.png")) && kill(run.Pid(), 0) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(AwaitTemporaryFile(Path("spin"), run.Pid()));
    kill(run.Pid(), signalNumber);
    EXPECT_TRUE(run.Wait().KilledBy(signalNumber));
    for (const auto& name : Listing()) {
      EXPECT_EQ(name.find(".png."), std::string::npos) << name;
    }
    EXPECT_TRUE(IsPng(Path("spin/frame-0001.png")));
    EXPECT_TRUE(IsPng(Path("spin/frame-0002.png")));
    fs::remove_all(Path("spin"));
  }
}

// Under a file-size limit (ulimit -f) a write fails as on a full disk: exit 2
// with the reason, the old file as it was, no temporary file, and no empty
// folder made by a run of frames; --grid to a file the same.
TEST_F(EvalProcessTest, AFileSizeLimitIsAFailedWriteThatLeavesNothing) {
  constexpr long long Limit = 16 << 10;  // below each of these files
  struct {
    std::vector<std::string> args;
    std::string named;  // the file the message names
  } const cases[] = {
      {{"--render", Path("pic.png"), "--size", "578x450", "Sin(X*X+Y*Y)"}, Path("pic.png")},
      {{"--render", Path("spin.gif"), "X*Y"}, Path("spin.gif")},
      {{"--render", Path("page.html"), "X*Y"}, Path("page.html")},
      {{"--render", "--frames", "2", "--out", Path("new"), "--size", "578x450", "Sin(X*X+Y*Y)"},
       Path("new/frame-0001.png")},
  };
  for (const char* name : {"pic.png", "spin.gif", "page.html"}) Write(name, "old");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    ChildOptions options;
    options.args = c.args;
    options.fileSizeLimit = Limit;
    EXPECT_NE(ExpectRefused(options, c.named).find("File too large"), std::string::npos);
  }
  EXPECT_EQ(Contents(Path("pic.png")), "old");

  Write("points.csv", "");
  ChildOptions grid;
  grid.args = {"--grid", "X*Y"};
  grid.stdoutPath = Path("points.csv");
  grid.fileSizeLimit = Limit;
  const ChildResult r = Eval(grid);
  EXPECT_TRUE(r.Exited(2)) << r.status;
  EXPECT_EQ(r.err, "surfaxo-eval: cannot write standard output: File too large\n");
}

// A run of frames that cannot draw its first frame takes away the folder it
// made, and leaves a folder that was there before.
TEST_F(EvalProcessTest, AFailedRunOfFramesRemovesTheEmptyFolderItMade) {
  fs::create_directory(Path("was-there"));
  for (const char* folder : {"new", "was-there"}) {
    SCOPED_TRACE(folder);
    ChildOptions tooBig;
    tooBig.args = {"--render", "--frames", "3", "--out", Path(folder), "--size", "8192x8192", "X"};
    tooBig.memoryLimit = 300LL << 20;
    const ChildResult r = Eval(tooBig);
    EXPECT_TRUE(r.Exited(6)) << r.status << r.err;
    EXPECT_EQ(Listing(), std::set<std::string>{"was-there"});
  }
}

// Names and streams a script may pass by mistake: each refused with exit 2
// and a reason, before anything is read or drawn.
TEST_F(EvalProcessTest, StreamsThatCannotBeUsedAreRefused) {
  Write("input.txt", "1+1\n2+2\n");
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  ChildOptions toPipe;  // a picture to standard output on a pipe
  toPipe.args = {"--render", "/dev/stdout", "X"};
  toPipe.stdoutFd = fds[1];
  ChildOptions appended;  // surfaxo-eval < input.txt >> input.txt
  appended.stdinPath = Path("input.txt");
  appended.stdoutPath = Path("input.txt");
  appended.appendStdout = true;
  appended.fileSizeLimit = 1 << 20;  // were it read, the loop ends there, not on a full disk
  const struct {
    const char* what;
    const ChildOptions& options;
    std::string err;
  } cases[] = {
      {"/dev/stdout", toPipe, "surfaxo-eval: cannot write /dev/stdout: it is not a regular file\n"},
      {"appended", appended, "surfaxo-eval: input file is output file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ChildResult r = Eval(c.options);
    EXPECT_TRUE(r.Exited(2)) << r.status;
    EXPECT_EQ(r.err, c.err);
  }
  close(fds[1]);
  char left;
  EXPECT_EQ(read(fds[0], &left, 1), 0);  // nothing went down the pipe
  close(fds[0]);
  EXPECT_EQ(Contents(Path("input.txt")), "1+1\n2+2\n");
  EXPECT_EQ(Listing(), std::set<std::string>{"input.txt"});

  // Expressions on the command line read no input: the same file is fine.
  ChildOptions arguments;
  arguments.args = {"3+3"};
  arguments.stdinPath = Path("input.txt");
  arguments.stdoutPath = Path("input.txt");
  arguments.appendStdout = true;
  EXPECT_TRUE(Eval(arguments).Exited(0));
  EXPECT_EQ(Contents(Path("input.txt")), "1+1\n2+2\n6\n");
  // Nor are a device or a pipe on both sides one file that loops.
  ChildOptions devices;
  devices.stdinPath = "/dev/null";
  devices.stdoutPath = "/dev/null";
  EXPECT_TRUE(Eval(devices).Exited(0));
}

// Several runs making the same new folder at once all go on.
TEST_F(EvalProcessTest, RunsMakingTheSameFolderAllGoOn) {
  std::vector<std::unique_ptr<Child>> runs;
  for (int i = 0; i < 4; ++i) {
    ChildOptions options;
    options.args = {"--render", "--frames", "1", "--out", Path("shared"), "--size", "16x16", "X"};
    runs.push_back(std::make_unique<Child>(EvalProgram(), options));
  }
  for (auto& run : runs) {
    const ChildResult r = run->Wait();
    EXPECT_TRUE(r.Exited(0)) << r.err;
  }
  EXPECT_TRUE(IsPng(Path("shared/frame-0001.png")));
}

// Runs surfaxo-eval with standard error on a pseudo-terminal; what it
// showed there. during runs while it goes.
ChildResult RunOnTerminal(ChildOptions options, std::string& shown,
                          const std::function<void(pid_t)>& during = {}) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
  fcntl(master, F_SETFD, FD_CLOEXEC);
  options.stderrFd = slave;
  Child run(EvalProgram(), options);
  close(slave);
  std::thread reader([&] {
    char buffer[256];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
  });
  if (during) during(run.Pid());
  reader.join();
  close(master);
  return run.Wait();
}

// Typed on a terminal, each line is answered as soon as it is complete, and
// Ctrl+D at the start of a line ends the input.
TEST_F(EvalProcessTest, TypedLinesAreAnsweredAtOnce) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  ChildOptions options;
  options.stdinPath = options.stdoutPath = ttyname(slave);
  options.stderrFd = slave;
  Child run(EvalProgram(), options);
  close(slave);
  std::string shown;
  // Whether the terminal shows wanted (after what it showed before) within
  // a few seconds, the program still waiting for input.
  const auto shows = [&](const std::string& wanted) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (shown.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd ready{master, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      shown.append(buffer, static_cast<std::size_t>(n));
    }
    const bool found = shown.find(wanted) != std::string::npos;
    shown.clear();
    return found;
  };
  const struct {
    const char* typed;
    const char* shown;  // the terminal's echo, then the answer
    const char* about;
  } lines[] = {
      {"2+2\n", "2+2\r\n4\r\n", "a line"},
      {"7\n", "7\r\n7\r\n", "one character, which starts no byte order mark"},
      {"\n", "\r\nError! Esperaba una Expresi\xC3\xB3n.\r\n", "an empty line"},
      {"2*\x04" "3\n", "2*3\r\n6\r\n", "Ctrl+D inside a line hands it over unfinished"},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(line.about);
    ASSERT_EQ(write(master, line.typed, std::strlen(line.typed)),
              static_cast<ssize_t>(std::strlen(line.typed)));
    EXPECT_TRUE(shows(line.shown));
  }
  ASSERT_EQ(write(master, "\x04", 1), 1);
  const ChildResult r = run.Wait();
  close(master);
  EXPECT_TRUE(r.Exited(1)) << r.status;  // the empty line failed
}

// On a terminal a run of frames says how far it is, in place, and erases
// the line at the end or before an error; elsewhere it says nothing.
TEST_F(EvalProcessTest, FramesShowProgressOnATerminalOnly) {
  ChildOptions options;
  options.args = {"--render", "--frames", "3", "--out", Path("spin"), "--size", "16x16", "X"};
  std::string shown;
  EXPECT_TRUE(RunOnTerminal(options, shown).Exited(0));
  EXPECT_EQ(shown, "\rframe 1 of 3\rframe 2 of 3\rframe 3 of 3\r\033[K");

  const ChildResult quiet = Eval(options);
  EXPECT_TRUE(quiet.Exited(0));
  EXPECT_EQ(quiet.err, "");

  // A film counts its frames the same way.
  options.args = {"--render", Path("spin.gif"), "--frames", "2", "--size", "16x16", "X"};
  shown.clear();
  EXPECT_TRUE(RunOnTerminal(options, shown).Exited(0));
  EXPECT_EQ(shown, "\rframe 1 of 2\rframe 2 of 2\r\033[K");

  // A folder takes the third frame's name while the first ones are drawn.
  options.args = {"--render", "--frames", "3", "--out", Path("slow"), "--size", "2048x2048", "X*Y"};
  shown.clear();
  const ChildResult failed = RunOnTerminal(options, shown, [&](pid_t pid) {
    while (!fs::exists(Path("slow/frame-0001.png")) && kill(pid, 0) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fs::create_directory(Path("slow/frame-0003.png"));
  });
  EXPECT_TRUE(failed.Exited(2));
  // The terminal turns the final newline into CR LF.
  EXPECT_EQ(shown, "\rframe 1 of 3\rframe 2 of 3\rframe 3 of 3\r\033[Ksurfaxo-eval: cannot write " +
                       Path("slow/frame-0003.png") + ": it is a directory\r\n");
  EXPECT_TRUE(IsPng(Path("slow/frame-0002.png")));
}

}  // namespace
