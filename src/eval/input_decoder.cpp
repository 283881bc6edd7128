#include "input_decoder.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char16_t SurrogateMask = 0xFC00;  // the unit's top six bits
constexpr char16_t HighSurrogateBits = 0xD800;
constexpr char16_t LowSurrogateBits = 0xDC00;
constexpr char32_t FirstBeyondPlane = 0x10000;

// UTF-8: the first code point each length cannot hold, the lead byte's
// marks, and the six bits each continuation byte carries.
constexpr char32_t OneByteEnd = 0x80;
constexpr char32_t TwoByteEnd = 0x800;
constexpr unsigned TwoByteLead = 0xC0;
constexpr unsigned ThreeByteLead = 0xE0;
constexpr unsigned FourByteLead = 0xF0;
constexpr unsigned ContinuationMark = 0x80;
constexpr unsigned SixBits = 0x3F;

bool IsHigh(char16_t unit) { return (unit & SurrogateMask) == HighSurrogateBits; }
bool IsLow(char16_t unit) { return (unit & SurrogateMask) == LowSurrogateBits; }

}  // namespace

InputDecoder::int_type InputDecoder::underflow() {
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
  const int_type first = Source.sbumpc();
  const int_type second = traits_type::eq_int_type(first, traits_type::eof())
                              ? traits_type::eof()
                              : Source.sbumpc();
  const auto byte = [](int_type c) { return traits_type::to_char_type(c); };
  const auto is = [&](int_type c, unsigned char value) {
    return !traits_type::eq_int_type(c, traits_type::eof()) &&
           static_cast<unsigned char>(byte(c)) == value;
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
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      Ended = true;
      break;
    }
    Out[count++] = byte(c);
  }
  return count;
}

std::size_t InputDecoder::CopyBytes() {
  const auto count = static_cast<std::size_t>(Source.sgetn(Out, OutSize));
  if (count == 0) Ended = true;
  return count;
}

std::size_t InputDecoder::DecodeUtf16() {
  std::size_t have = 0;
  if (HasOddByte) Raw[have++] = static_cast<char>(OddByte);
  const auto read = static_cast<std::size_t>(Source.sgetn(Raw + have, RawSize - have));
  have += read;
  std::size_t at = 0;
  if (read == 0) {
    Ended = true;
    // What was waiting for more is no character.
    if (HighSurrogate != 0 || HasOddByte) at = PutUtf8(Replacement, at);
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
      at = PutUtf8(Replacement, at);
    }
    if (IsHigh(unit)) {
      HighSurrogate = unit;
    } else {
      at = PutUtf8(IsLow(unit) ? Replacement : char32_t{unit}, at);
    }
  }
  return at;
}

std::size_t InputDecoder::PutUtf8(char32_t codePoint, std::size_t at) {
  const auto put = [&](unsigned value) { Out[at++] = static_cast<char>(value); };
  const auto continuation = [&](int shift) { put(ContinuationMark | (codePoint >> shift & SixBits)); };
  if (codePoint < OneByteEnd) {
    put(codePoint);
  } else if (codePoint < TwoByteEnd) {
    put(TwoByteLead | codePoint >> 6);
    continuation(0);
  } else if (codePoint < FirstBeyondPlane) {
    put(ThreeByteLead | codePoint >> 12);
    continuation(6);
    continuation(0);
  } else {
    put(FourByteLead | codePoint >> 18);
    continuation(12);
    continuation(6);
    continuation(0);
  }
  return at;
}
