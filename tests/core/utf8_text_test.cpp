#include "utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(Utf8Text, ReadsWellFormedCharactersAndOneByteOfAnythingElse) {
  const struct {
    std::string_view text;
    char32_t codePoint;
    std::size_t length;
    bool wellFormed;
  } cases[] = {
      {"A+", U'A', 1, true},
      {"\xC3\xB1" "x", U'\u00F1', 2, true},              // ñ
      {"\xE2\x82\xAC", U'\u20AC', 3, true},              // €
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},      // beyond the first plane
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},      // the last code point
      {"\x80", ReplacementCharacter, 1, false},          // a continuation byte alone
      {"\xC0\xAF", ReplacementCharacter, 1, false},      // an overlong "/"
      {"\xE0\x80\xAF", ReplacementCharacter, 1, false},  // overlong in three bytes
      {"\xED\xA0\x80", ReplacementCharacter, 1, false},  // a surrogate
      {"\xF4\x90\x80\x80", ReplacementCharacter, 1, false},  // beyond U+10FFFF
      {"\xC3" "A", ReplacementCharacter, 1, false},      // cut by another character
      {"\xE2\x82", ReplacementCharacter, 1, false},      // cut by the end
      {"\xFF", ReplacementCharacter, 1, false},
  };
  for (const auto& c : cases) {
    const Utf8Character read = ReadUtf8(c.text);
    EXPECT_EQ(read.CodePoint, c.codePoint) << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(read.Length, c.length) << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(read.WellFormed, c.wellFormed) << testing::PrintToString(std::string(c.text));
  }
}

// A piece of a stream ends before a character whose last bytes are still to come.
TEST(Utf8Text, CompleteCharactersEndBeforeOneCutAtTheEnd) {
  const struct {
    std::string_view text;
    std::size_t end;
  } cases[] = {
      {"", 0},
      {"ab", 2},
      {"a\xC3", 1},
      {"a\xE2\x82", 1},
      {"a\xF0\x9F\x98", 1},
      {"a\xF0\x9F\x98\x80", 5},  // whole
      {"a\xC3\xB1", 3},
      {"a\x80\x80", 3},          // no character starts there: nothing to wait for
      {"a\xE2" "b", 3},          // cut inside, not at the end
      {"a\xED\xA0", 3},          // what comes cannot make a character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompleteUtf8End(c.text), c.end) << testing::PrintToString(std::string(c.text));
  }
}

TEST(Utf8Text, WritesWhatItReads) {
  for (const char32_t codePoint : {U'\0', U'~', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFD',
                                   U'\U00010000', U'\U0010FFFF'}) {
    char bytes[MaxUtf8Length];
    const std::size_t length = WriteUtf8(codePoint, bytes);
    const Utf8Character read = ReadUtf8(std::string_view(bytes, length));
    EXPECT_TRUE(read.WellFormed && read.Length == length && read.CodePoint == codePoint)
        << static_cast<unsigned>(codePoint);
  }
  EXPECT_TRUE(IsUtf8("Expresi\xC3\xB3n"));
  EXPECT_FALSE(IsUtf8("Expresi\xF3n"));
}

}  // namespace
