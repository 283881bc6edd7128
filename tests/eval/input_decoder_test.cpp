/*
 * Checks that input starting with a UTF-16 mark comes out of the decoder as UTF-8 and that other
 * bytes pass unchanged, first on the stream buffer alone, then through the whole command. The
 * table test pulls each case through a source that limits every bulk read, so the result must not
 * depend on where reads end.
 */
#include "input_decoder.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <string>

#include "eval_cli.h"

namespace {

// What an istream over the decoder reads from bytes, read in pieces of
// `step` bytes by a source that hands out no more at a time, so that units
// and surrogate pairs are cut between reads.
class Trickle : public std::streambuf {
 public:
  Trickle(std::string bytes, std::size_t step) : Bytes(std::move(bytes)), Step(step) {}

 protected:
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    // At never passes Bytes.size(), so the subtraction can't wrap; at the end count is 0, which
    // reports end of input.
    const std::size_t count = std::min({static_cast<std::size_t>(n), Step, Bytes.size() - At});
    Bytes.copy(s, count, At);
    At += count;
    return static_cast<std::streamsize>(count);
  }
  int_type underflow() override {
    // to_int_type keeps a 0xFF byte distinct from eof(), which a plain char conversion could
    // confuse.
    return At < Bytes.size() ? traits_type::to_int_type(Bytes[At]) : traits_type::eof();
  }
  // No get area is ever set, so the inherited uflow would have no pointer to advance; this one
  // moves At itself, while underflow only peeks.
  int_type uflow() override {
    return At < Bytes.size() ? traits_type::to_int_type(Bytes[At++]) : traits_type::eof();
  }

 private:
  std::string Bytes;
  std::size_t Step;
  std::size_t At = 0;
};

std::string Decoded(const std::string& bytes, std::size_t step) {
  Trickle source(bytes, step);
  InputDecoder decoder(source);
  std::istream text(&decoder);
  std::ostringstream all;
  all << text.rdbuf();
  return all.str();
}

TEST(InputDecoder, Utf16WithItsMarkBecomesUtf8AndOtherInputPassesAsItIs) {
  struct {
    // Literals holding zero bytes need an explicit length, or they would end at the first zero.
    // Units 0xD83D 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8.
    std::string bytes;
    std::string text;
    const char* about;
  } const cases[] = {
      {std::string("\xFF\xFE" "1\0+\0\xE9\0\r\0\n\0", 12), "1+\xC3\xA9\r\n",
       "little-endian, as Windows shells write it"},
      {std::string("\xFE\xFF\0X\0*\x20\xAC", 8), "X*\xE2\x82\xAC", "big-endian"},
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80",
       "a surrogate pair: one character beyond the first plane"},
      {std::string("\xFF\xFE\x3D\xD8" "a\0", 6), "\xEF\xBF\xBD" "a", "a high surrogate alone"},
      {std::string("\xFF\xFE\x00\xDE" "a\0", 6), "\xEF\xBF\xBD" "a", "a low surrogate alone"},
      {std::string("\xFF\xFE" "a\0\x3D\xD8", 6), "a\xEF\xBF\xBD", "a high surrogate at the end"},
      {std::string("\xFF\xFE" "a\0b", 5), "a\xEF\xBF\xBD", "an odd last byte"},
      {std::string("\xFF\xFE", 2), "", "the mark alone"},
      {"\xEF\xBB\xBF" "1+1\n", "\xEF\xBB\xBF" "1+1\n", "UTF-8 with its mark: the reader skips it"},
      {"Sin(X)\n\xFF", "Sin(X)\n\xFF", "other bytes"},
      {"\xFF", "\xFF", "one byte"},
      {"", "", "nothing"},
  };
  for (const auto& c : cases) {
    for (const std::size_t step : {1, 3, 4096}) {
      EXPECT_EQ(Decoded(c.bytes, step), c.text) << c.about << ", read " << step << " at a time";
    }
  }
}

// Input saved as UTF-16 gives one line of output a line, as UTF-8 does.
TEST(InputDecoder, Utf16InputIsEvaluatedLineByLine) {
  std::string input("\xFF\xFE", 2);
  // Braces make a two-character string, the ASCII byte and a zero high byte; parentheses would
  // mean a repeat count.
  for (const char c : std::string("Sqr(3)\r\nX*Z\r\n")) input += std::string{c, '\0'};
  std::istringstream in(input);
  std::ostringstream out, err;
  // The second line fails, so the result is 1, yet its message goes to out in line order and err
  // stays empty.
  EXPECT_EQ(RunEval({}, in, out, err), 1);
  EXPECT_EQ(out.str(), "9\nError! Esperaba una Expresión.\n");
  EXPECT_EQ(err.str(), "");
}

}  // namespace
