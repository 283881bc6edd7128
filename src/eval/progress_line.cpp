#include "progress_line.h"

#include <ostream>
#include <string>

void ProgressLine::Frame(long number, long total) {
  if (Terminal == TerminalKind::None) return;
  const std::string text = "frame " + std::to_string(number) + " of " + std::to_string(total);
  Err << '\r' << text;
  // Each text is as long as the one before or longer: it covers it whole.
  if (text.size() < Shown) Err << std::string(Shown - text.size(), ' ');
  Err << std::flush;
  if (text.size() > Shown) Shown = text.size();
}

void ProgressLine::Clear() {
  if (Shown == 0) return;
  if (Terminal == TerminalKind::Escapes) {
    Err << "\r\033[K";
  } else {
    Err << '\r' << std::string(Shown, ' ') << '\r';
  }
  Err << std::flush;
  Shown = 0;
}
