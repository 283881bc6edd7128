#pragma once
// How far a run of frames is, on standard error when it is a terminal:
// "frame k of N" rewritten in place, erased at the end or before an error
// so that the error starts on a clean line.

#include <cstddef>
#include <iosfwd>

// What standard error is, for a line rewritten in place.
enum class TerminalKind {
  None,       // not a terminal (a file, a pipe): nothing is shown
  Escapes,    // a terminal that erases the rest of a line on ESC [ K
  NoEscapes,  // a console that shows escape sequences as text: spaces erase
};

class ProgressLine {
 public:
  ProgressLine(std::ostream& err, TerminalKind terminal) : Err(err), Terminal(terminal) {}
  ~ProgressLine() { Clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Frame(long number, long total);
  void Clear();

 private:
  std::ostream& Err;
  TerminalKind Terminal;
  std::size_t Shown = 0;  // the length of the text on the line, 0 when clean
};
