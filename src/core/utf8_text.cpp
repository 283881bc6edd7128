#include "utf8_text.h"

namespace {

// The bits of a sequence's bytes: a continuation byte carries six.
constexpr unsigned ContinuationMask = 0xC0;
constexpr unsigned ContinuationMark = 0x80;
constexpr unsigned SixBits = 0x3F;

// The sequences by their first byte: how long, the range the second byte
// must be in (which rules out overlong forms, surrogates and code points
// beyond U+10FFFF), and the first byte's bits of the code point.
struct Lead {
  unsigned char First, Last;  // the first bytes this row covers
  std::size_t Length;
  unsigned char SecondLow, SecondHigh;
  unsigned char Bits;
};
constexpr Lead Leads[] = {
    {0x00, 0x7F, 1, 0, 0, 0x7F},        // ASCII
    {0xC2, 0xDF, 2, 0x80, 0xBF, 0x1F},  // up to U+07FF
    {0xE0, 0xE0, 3, 0xA0, 0xBF, 0x0F},  // no overlong form
    {0xE1, 0xEC, 3, 0x80, 0xBF, 0x0F},
    {0xED, 0xED, 3, 0x80, 0x9F, 0x0F},  // no surrogate
    {0xEE, 0xEF, 3, 0x80, 0xBF, 0x0F},
    {0xF0, 0xF0, 4, 0x90, 0xBF, 0x07},  // no overlong form
    {0xF1, 0xF3, 4, 0x80, 0xBF, 0x07},
    {0xF4, 0xF4, 4, 0x80, 0x8F, 0x07},  // nothing beyond U+10FFFF
};

const Lead* LeadOf(unsigned char first) {
  for (const Lead& lead : Leads) {
    if (first >= lead.First && first <= lead.Last) return &lead;
  }
  return nullptr;
}

// How many bytes from the start of text follow the lead's rules (at most
// its length).
std::size_t FittingBytes(const Lead& lead, std::string_view text) {
  std::size_t fitting = 1;
  for (; fitting < lead.Length && fitting < text.size(); ++fitting) {
    const auto byte = static_cast<unsigned char>(text[fitting]);
    const bool fits = fitting == 1 ? byte >= lead.SecondLow && byte <= lead.SecondHigh
                                   : (byte & ContinuationMask) == ContinuationMark;
    if (!fits) break;
  }
  return fitting;
}

}  // namespace

Utf8Character ReadUtf8(std::string_view text) {
  const auto first = static_cast<unsigned char>(text[0]);
  const Lead* lead = LeadOf(first);
  if (lead == nullptr || FittingBytes(*lead, text) < lead->Length) return {};
  char32_t codePoint = first & lead->Bits;
  for (std::size_t i = 1; i < lead->Length; ++i) {
    codePoint = codePoint << 6 | (static_cast<unsigned char>(text[i]) & SixBits);
  }
  return {codePoint, lead->Length, true};
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character c = ReadUtf8(text.substr(i));
    if (!c.WellFormed) return false;
    i += c.Length;
  }
  return true;
}

std::size_t CompleteUtf8End(std::string_view text) {
  // A character is at most four bytes: a cut one starts among the last three.
  for (std::size_t back = 1; back < MaxUtf8Length && back <= text.size(); ++back) {
    const std::size_t start = text.size() - back;
    const Lead* lead = LeadOf(static_cast<unsigned char>(text[start]));
    if (lead == nullptr) continue;  // a continuation byte, or a stray one
    const std::string_view rest = text.substr(start);
    return lead->Length > back && FittingBytes(*lead, rest) == back ? start : text.size();
  }
  return text.size();
}

std::size_t WriteUtf8(char32_t codePoint, char* out) {
  const auto put = [&](std::size_t at, unsigned value) { out[at] = static_cast<char>(value); };
  if (codePoint < 0x80) {
    put(0, codePoint);
    return 1;
  }
  const std::size_t length = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
  constexpr unsigned LeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (std::size_t i = length - 1; i > 0; --i) {
    put(i, ContinuationMark | (codePoint & SixBits));
    codePoint >>= 6;
  }
  put(0, LeadMarks[length] | codePoint);
  return length;
}
