#pragma once
// UTF-8, read and written in one place: the characters of a window's text,
// of a caption's accelerator, of an expression shown in JSON, of input
// turned from UTF-16, and of output held back until a character is whole.

#include <cstddef>
#include <string_view>

// The most bytes one character takes.
constexpr std::size_t MaxUtf8Length = 4;

// What stands for bytes that are no character.
constexpr char32_t ReplacementCharacter = 0xFFFD;

struct Utf8Character {
  char32_t CodePoint = ReplacementCharacter;
  std::size_t Length = 1;  // the bytes it takes; 1 for a byte that is no character
  bool WellFormed = false;
};

// The character at the start of text, which is not empty. Well-formed is
// what the standard allows: no overlong form, no surrogate, nothing beyond
// U+10FFFF, no sequence cut short; any other first byte is a character of
// its own that is not well-formed (U+FFFD, one byte).
Utf8Character ReadUtf8(std::string_view text);

// Whether all of text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// Where the characters of text end that are complete, before a well-formed
// start of one whose last bytes have not come yet (text is a piece of a
// longer stream).
std::size_t CompleteUtf8End(std::string_view text);

// Writes code point (a scalar value) as UTF-8 at out, which has room for
// MaxUtf8Length bytes; returns the bytes written.
std::size_t WriteUtf8(char32_t codePoint, char* out);
