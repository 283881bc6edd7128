#include "input_decoder.h"

#include <algorithm>

#include "utf8_text.h"

namespace {

constexpr char16_t SurrogateMask = 0xFC00;  // the unit's top six bits
constexpr char16_t HighSurrogateBits = 0xD800;
constexpr char16_t LowSurrogateBits = 0xDC00;
constexpr char32_t FirstBeyondPlane = 0x10000;

bool IsHigh(char16_t unit) { return (unit & SurrogateMask) == HighSurrogateBits; }
bool IsLow(char16_t unit) { return (unit & SurrogateMask) == LowSurrogateBits; }

}  // namespace

InputDecoder::int_type InputDecoder::underflow() {
  if (Answers != nullptr) Answers->flush();
  std::size_t count = 0;
  // Until something comes or the source ends: a read may only complete a unit.
  while (count == 0 && !Ended) {
    switch (Kind) {
      case Encoding::Unknown:
        count = Detect();
        break;
      case Encoding::Bytes:
        count = CopyBytes();
        break;
      default:
        count = DecodeUtf16();
        break;
    }
  }
  if (count == 0) return traits_type::eof();
  setg(Out, Out, Out + count);
  return traits_type::to_int_type(Out[0]);
}

std::size_t InputDecoder::Detect() {
  const auto eof = traits_type::eof();
  const auto byte = [](int_type c) { return static_cast<unsigned char>(traits_type::to_char_type(c)); };
  const int_type first = Source.sbumpc();
  // A line of one character is answered without waiting for the next one:
  // only FF and FE may start a mark.
  const bool mayBeMark =
      !traits_type::eq_int_type(first, eof) && (byte(first) == 0xFF || byte(first) == 0xFE);
  const int_type second = mayBeMark ? Source.sbumpc() : eof;
  const auto is = [&](int_type c, unsigned char value) {
    return !traits_type::eq_int_type(c, eof) && byte(c) == value;
  };
  if (is(first, 0xFF) && is(second, 0xFE)) {
    Kind = Encoding::Utf16Le;
    return 0;
  }
  if (is(first, 0xFE) && is(second, 0xFF)) {
    Kind = Encoding::Utf16Be;
    return 0;
  }
  Kind = Encoding::Bytes;
  std::size_t count = 0;
  for (const int_type c : {first, second}) {
    if (traits_type::eq_int_type(c, eof)) {
      Ended = count == 0;  // the first byte missing: nothing came at all
      break;
    }
    Out[count++] = static_cast<char>(byte(c));
  }
  return count;
}

std::size_t InputDecoder::ReadSome(char* to, std::size_t size) {
  // sgetn alone waits until size bytes have come (or the input ends). What
  // the source says it holds or can have at once (a file's rest, a pipe's
  // or a terminal's waiting bytes) is taken whole; when it holds nothing,
  // one byte is waited for, and what came with it is taken.
  std::streamsize held = Source.in_avail();
  if (held <= 0) {
    if (traits_type::eq_int_type(Source.sgetc(), traits_type::eof())) return 0;
    held = Source.in_avail();
  }
  const auto take = static_cast<std::streamsize>(
      std::min(size, held > 0 ? static_cast<std::size_t>(held) : std::size_t{1}));
  return static_cast<std::size_t>(Source.sgetn(to, take));
}

std::size_t InputDecoder::CopyBytes() {
  const std::size_t count = ReadSome(Out, OutSize);
  if (count == 0) Ended = true;
  return count;
}

std::size_t InputDecoder::DecodeUtf16() {
  std::size_t have = 0;
  if (HasOddByte) Raw[have++] = static_cast<char>(OddByte);
  const std::size_t read = ReadSome(Raw + have, RawSize - have);
  have += read;
  std::size_t at = 0;
  if (read == 0) {
    Ended = true;
    // What was waiting for more is no character.
    if (HighSurrogate != 0 || HasOddByte) at = PutUtf8(ReplacementCharacter, at);
    HighSurrogate = 0;
    HasOddByte = false;
    return at;
  }
  const std::size_t whole = have & ~std::size_t{1};
  HasOddByte = whole != have;
  if (HasOddByte) OddByte = static_cast<unsigned char>(Raw[whole]);
  const bool little = Kind == Encoding::Utf16Le;
  for (std::size_t i = 0; i < whole; i += 2) {
    const auto low = static_cast<unsigned char>(Raw[i + (little ? 0 : 1)]);
    const auto high = static_cast<unsigned char>(Raw[i + (little ? 1 : 0)]);
    const auto unit = static_cast<char16_t>(high << 8 | low);
    if (HighSurrogate != 0) {
      const char16_t first = HighSurrogate;
      HighSurrogate = 0;
      if (IsLow(unit)) {
        at = PutUtf8(FirstBeyondPlane + ((char32_t{first} - HighSurrogateBits) << 10) +
                         (unit - LowSurrogateBits),
                     at);
        continue;
      }
      at = PutUtf8(ReplacementCharacter, at);
    }
    if (IsHigh(unit)) {
      HighSurrogate = unit;
    } else {
      at = PutUtf8(IsLow(unit) ? ReplacementCharacter : char32_t{unit}, at);
    }
  }
  return at;
}

std::size_t InputDecoder::PutUtf8(char32_t codePoint, std::size_t at) {
  return at + WriteUtf8(codePoint, Out + at);
}
