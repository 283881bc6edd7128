#pragma once
// Standard input as the UTF-8 text the expressions are read from. Input
// saved as UTF-16 (what older Windows shells write with ">", and some
// editors) starts with its byte order mark, FF FE (little-endian) or FE FF
// (big-endian): it is turned into UTF-8 as it is read, a unit that is no
// character (a lone surrogate, an odd last byte) becoming U+FFFD. Any other
// input passes through byte for byte.
//
// Each read takes what the source has at hand and waits for no more than
// one byte: a line typed on a terminal is there as soon as it is complete,
// not when a block of input has filled.
//
//   InputDecoder decoder(*std::cin.rdbuf(), &std::cout);
//   std::istream text(&decoder);

#include <cstddef>
#include <ostream>
#include <streambuf>

class InputDecoder : public std::streambuf {
 public:
  // answers, when given, is flushed before each read of the source, so that
  // what was answered so far shows before the input waits for the next line.
  explicit InputDecoder(std::streambuf& source, std::ostream* answers = nullptr)
      : Source(source), Answers(answers) {}

 protected:
  int_type underflow() override;

 private:
  enum class Encoding { Unknown, Bytes, Utf16Le, Utf16Be };

  // Reads the first byte, and the second only after one a mark may start
  // with, and decides; bytes that are no mark stay in Out.
  std::size_t Detect();
  // Takes what the source has at hand, at least one byte and at most size,
  // into to: 0 at its end.
  std::size_t ReadSome(char* to, std::size_t size);
  // Fills Out from the source: its bytes, or its UTF-16 turned into UTF-8.
  std::size_t CopyBytes();
  std::size_t DecodeUtf16();
  // Appends code point as UTF-8 at Out + at; returns the new end.
  std::size_t PutUtf8(char32_t codePoint, std::size_t at);

  static constexpr std::size_t RawSize = 8192;
  // The most UTF-8 a RawSize of UTF-16 makes (three bytes a unit), with room
  // for a character held back from the read before.
  static constexpr std::size_t OutSize = RawSize / 2 * 3 + 8;

  std::streambuf& Source;
  std::ostream* Answers;
  Encoding Kind = Encoding::Unknown;
  char Raw[RawSize];
  char Out[OutSize];
  // A read of UTF-16 may end inside a unit or between the two halves of a
  // surrogate pair: what came of them waits for the next read.
  bool HasOddByte = false;
  unsigned char OddByte = 0;
  char16_t HighSurrogate = 0;
  bool Ended = false;  // the source has nothing more
};
