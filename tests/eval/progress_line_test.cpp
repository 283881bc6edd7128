#include "progress_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// What each kind of terminal is sent for two frames and the end of a run.
TEST(ProgressLine, EachTerminalGetsALineItCanErase) {
  const struct {
    TerminalKind terminal;
    std::string shown;
    const char* about;
  } cases[] = {
      {TerminalKind::None, "", "a file or a pipe: nothing"},
      {TerminalKind::Escapes, "\rframe 9 of 10\rframe 10 of 10\r\033[K", "erased by its sequence"},
      {TerminalKind::NoEscapes, "\rframe 9 of 10\rframe 10 of 10\r              \r",
       "a console without escape sequences: spaces over the longest text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    std::ostringstream err;
    {
      ProgressLine progress(err, c.terminal);
      progress.Frame(9, 10);
      progress.Frame(10, 10);
    }
    EXPECT_EQ(err.str(), c.shown);
  }
}

// Cleared before an error, the line is not cleared again at the end, and a
// line with nothing on it is left alone.
TEST(ProgressLine, ClearsOnlyWhatItShowed) {
  std::ostringstream err;
  {
    ProgressLine progress(err, TerminalKind::NoEscapes);
    progress.Clear();
    progress.Frame(1, 2);
    progress.Clear();
    err << "error\n";
  }
  EXPECT_EQ(err.str(), "\rframe 1 of 2\r            \rerror\n");
}

}  // namespace
