#pragma once
// WideFraction<N>: an unsigned fraction in [0, 1) held in N 64-bit words, the
// fixed-point arithmetic the correctly rounded functions compute in. Only
// integer instructions, so every processor and compiler gives the same bits.
//
// Word 0 is the most significant: the value is the sum of Word[i] *
// 2^(-64(i + 1)). One "unit" is the last word's last bit, 2^(-64N).
//
// N is a width known at compile time, or, from Runtime on, one set while the
// program runs: WideFraction<a Runtime + k> is a times the run-time width
// (RuntimeWidth) and k words more, so that code written for N, N + 1 or
// 2N + 2 words serves both. The compile-time widths are the fast and
// accurate paths' and the last path's first steps; the run-time ones are the
// last path's beyond them (exact_math_widening.h), where cost does not
// matter. Every operation below takes its number of words from Width<N>(),
// N itself for a compile-time width, so those compile exactly as they would
// with N written out.

#include <bit>
#include <cstdint>
#include <vector>

namespace wide {

using Word = std::uint64_t;

// The full product of two words.
struct WordProduct {
  Word High;
  Word Low;
};

// Four 32-bit products: what 32-bit targets, which have no 128-bit integer,
// compute with (and what the tests check everywhere).
inline WordProduct MultiplyWordsByHalves(Word a, Word b) {
  constexpr Word Half = 0xFFFFFFFF;
  const Word ll = (a & Half) * (b & Half), lh = (a & Half) * (b >> 32);
  const Word hl = (a >> 32) * (b & Half), hh = (a >> 32) * (b >> 32);
  const Word middle = (ll >> 32) + (lh & Half) + (hl & Half);
  return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & Half)};
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 DoubleWord;
[[gnu::always_inline]] inline WordProduct MultiplyWords(Word a, Word b) {
  const DoubleWord p = static_cast<DoubleWord>(a) * b;
  return {static_cast<Word>(p >> 64), static_cast<Word>(p)};
}
#else
inline WordProduct MultiplyWords(Word a, Word b) { return MultiplyWordsByHalves(a, b); }
#endif

// Widths from here on are set at run time.
inline constexpr int Runtime = 1 << 20;

// The run-time width in words, for this thread (0 outside a RuntimeWidth).
inline thread_local int runtimeWords = 0;

// N's number of words.
template <int N>
[[gnu::always_inline]] constexpr int Width() {
  if constexpr (N < Runtime) {
    return N;
  } else {
    return N / Runtime * runtimeWords + N % Runtime;
  }
}

// The run-time width while it lives, the earlier one restored after it.
// Every run-time WideFraction used in its scope is made in it.
class RuntimeWidth {
 public:
  explicit RuntimeWidth(int words) : previous_(runtimeWords) { runtimeWords = words; }
  ~RuntimeWidth() { runtimeWords = previous_; }
  RuntimeWidth(const RuntimeWidth&) = delete;
  RuntimeWidth& operator=(const RuntimeWidth&) = delete;

 private:
  int previous_;
};

// N words: a plain array at a compile-time width; at a run-time one, a
// vector made Width<N>() long.
template <int N>
struct RuntimeWords : std::vector<Word> {
  RuntimeWords() : std::vector<Word>(static_cast<std::size_t>(Width<N>())) {}
};
template <int N>
struct WordsOf {
  using Type = Word[N];
};
template <int N>
  requires(N >= Runtime)
struct WordsOf<N> {
  using Type = RuntimeWords<N>;
};
template <int N>
using Words = typename WordsOf<N>::Type;

template <int N>
struct WideFraction {
  Word W[N];

  static constexpr WideFraction Zero() { return {}; }
  // The first N words of a longer constant: cut, not rounded.
  template <int M>
  static constexpr WideFraction From(const Word (&words)[M]) {
    static_assert(M >= N);
    WideFraction f{};
    for (int i = 0; i < N; ++i) f.W[i] = words[i];
    return f;
  }
  bool IsZero() const {
    for (int i = 0; i < N; ++i)
      if (W[i] != 0) return false;
    return true;
  }
  bool TopBitSet() const { return (W[0] >> 63) != 0; }
  friend bool operator==(const WideFraction&, const WideFraction&) = default;
};

// A run-time width: the words on the heap, as many as Width<N>() when made.
template <int N>
  requires(N >= Runtime)
struct WideFraction<N> {
  Words<N> W;

  static WideFraction Zero() { return {}; }
  // The first Width<N>() words of a longer constant (array or WideFraction
  // words): cut, not rounded.
  template <typename Source>
  static WideFraction From(const Source& words) {
    WideFraction f;
    for (int i = 0; i < Width<N>(); ++i) f.W[i] = words[i];
    return f;
  }
  bool IsZero() const {
    for (const Word w : W)
      if (w != 0) return false;
    return true;
  }
  bool TopBitSet() const { return (W[0] >> 63) != 0; }
  friend bool operator==(const WideFraction&, const WideFraction&) = default;
};

// a += b; true when the sum reached 1 (the carry out of word 0).
template <int N>
[[gnu::always_inline]] inline bool AddTo(WideFraction<N>& a, const WideFraction<N>& b) {
  Word carry = 0;
  for (int i = Width<N>() - 1; i >= 0; --i) {
    const Word sum = a.W[i] + b.W[i];
    const Word next = sum < b.W[i];
    a.W[i] = sum + carry;
    carry = next | (a.W[i] < sum);
  }
  return carry != 0;
}

// a -= b; true when b was larger (the borrow out of word 0: a wrapped mod 1).
template <int N>
[[gnu::always_inline]] inline bool SubtractFrom(WideFraction<N>& a, const WideFraction<N>& b) {
  Word borrow = 0;
  for (int i = Width<N>() - 1; i >= 0; --i) {
    const Word difference = a.W[i] - b.W[i];
    const Word next = a.W[i] < b.W[i];
    a.W[i] = difference - borrow;
    borrow = next | (difference < borrow);
  }
  return borrow != 0;
}

template <int N>
inline WideFraction<N> Sum(WideFraction<N> a, const WideFraction<N>& b) {
  AddTo(a, b);
  return a;
}
template <int N>
inline WideFraction<N> Difference(WideFraction<N> a, const WideFraction<N>& b) {
  SubtractFrom(a, b);
  return a;
}

// Adds a units at the last word, carrying upward; true on a carry out.
template <int N>
inline bool AddUnits(WideFraction<N>& a, Word units) {
  for (int i = Width<N>() - 1; i >= 0 && units != 0; --i) {
    a.W[i] += units;
    units = a.W[i] < units ? 1 : 0;
  }
  return units != 0;
}
// Takes a units away at the last word; true when the result wrapped below 0.
template <int N>
inline bool SubtractUnits(WideFraction<N>& a, Word units) {
  for (int i = Width<N>() - 1; i >= 0 && units != 0; --i) {
    const Word before = a.W[i];
    a.W[i] -= units;
    units = before < units ? 1 : 0;
  }
  return units != 0;
}

// The product a * b, cut to N words. The partial products of words i and j
// with i + j <= N - 2 land wholly inside the result and are exact; those with
// i + j = N - 1 lose their low halves (N of them, each under one unit); those
// with i + j >= N are left out (each under 2^(-64(i + j)), so together under
// N - 1 units and a little). The result is therefore below the true product by
// less than 2N units, never above it.
template <int N>
[[gnu::always_inline]] inline WideFraction<N> Product(const WideFraction<N>& a,
                                                      const WideFraction<N>& b) {
  // Accumulator with one word of headroom above word 0 for the carries:
  // acc[k + 1] holds the result's word k.
  WideFraction<N + 1> acc{};
  auto add = [&acc](int k, Word value) {
    for (; k >= 0 && value != 0; --k) {
      acc.W[k] += value;
      value = acc.W[k] < value ? 1 : 0;
    }
  };
  for (int i = 0; i < Width<N>(); ++i) {
    for (int j = 0; i + j < Width<N>(); ++j) {
      const WordProduct p = MultiplyWords(a.W[i], b.W[j]);
      // The product's high half has weight 2^(-64(i + j + 1)), word i + j.
      add(i + j + 1, p.High);
      if (i + j + 1 < Width<N>()) add(i + j + 2, p.Low);
    }
  }
  WideFraction<N> result;
  for (int k = 0; k < Width<N>(); ++k) result.W[k] = acc.W[k + 1];
  return result;
}

// a * k exactly: the integer part (under k) and the fraction.
template <int N>
inline Word MultiplySmall(const WideFraction<N>& a, Word k, WideFraction<N>& fraction) {
  Word carry = 0;
  for (int i = Width<N>() - 1; i >= 0; --i) {
    const WordProduct p = MultiplyWords(a.W[i], k);
    fraction.W[i] = p.Low + carry;
    carry = p.High + (fraction.W[i] < carry);
  }
  return carry;
}

// (integer + a) / d, cut, for integer < d < 2^32: long division by 32-bit
// halves, so that each partial dividend, the remainder (below d) and the
// next half, fits a word on every target.
template <int N>
inline WideFraction<N> DividedBySmall(Word integer, const WideFraction<N>& a, Word d) {
  WideFraction<N> q{};
  Word remainder = integer;
  for (int i = 0; i < Width<N>(); ++i) {
    Word word = 0;
    for (int half = 1; half >= 0; --half) {
      const Word dividend = remainder << 32 | ((a.W[i] >> (32 * half)) & 0xFFFFFFFF);
      word = word << 32 | dividend / d;
      remainder = dividend % d;
    }
    q.W[i] = word;
  }
  return q;
}

// a / 2^s, the bits shifted out dropped (s >= 0; any size).
template <int N>
inline WideFraction<N> ShiftedRight(const WideFraction<N>& a, int s) {
  WideFraction<N> r{};
  const int words = s / 64, bits = s % 64;
  for (int i = Width<N>() - 1; i >= words; --i) {
    Word w = a.W[i - words] >> bits;
    if (bits != 0 && i - words - 1 >= 0) w |= a.W[i - words - 1] << (64 - bits);
    r.W[i] = w;
  }
  return r;
}

// a * 2^s mod 1, zeros shifted in (0 <= s < 64N).
template <int N>
inline WideFraction<N> ShiftedLeft(const WideFraction<N>& a, int s) {
  WideFraction<N> r{};
  const int words = s / 64, bits = s % 64;
  for (int i = 0; i + words < Width<N>(); ++i) {
    Word w = a.W[i + words] << bits;
    if (bits != 0 && i + words + 1 < Width<N>()) w |= a.W[i + words + 1] >> (64 - bits);
    r.W[i] = w;
  }
  return r;
}

// The same for 0 <= s < 64: no word moves, fewer instructions.
template <int N>
inline WideFraction<N> ShiftedLeftBits(const WideFraction<N>& a, int s) {
  if (s == 0) return a;
  WideFraction<N> r;
  for (int i = 0; i < Width<N>() - 1; ++i) r.W[i] = a.W[i] << s | a.W[i + 1] >> (64 - s);
  r.W[Width<N>() - 1] = a.W[Width<N>() - 1] << s;
  return r;
}

// How many leading zero bits; 64N for zero.
template <int N>
inline int LeadingZeros(const WideFraction<N>& a) {
  for (int i = 0; i < Width<N>(); ++i)
    if (a.W[i] != 0) return 64 * i + std::countl_zero(a.W[i]);
  return 64 * Width<N>();
}

// 1 - a, mod 1 (0 stays 0).
template <int N>
inline WideFraction<N> Complement(const WideFraction<N>& a) {
  WideFraction<N> r{};
  SubtractFrom(r, a);
  return r;
}

// A polynomial c[0] + z c[1] + z^2 c[2] + ... of Terms coefficients, by
// Horner's rule; with Alternating, c[0] - z c[1] + z^2 c[2] - ... Every
// partial sum of an alternating series here stays positive, as z c[k + 1] is
// far below c[k]. Each step is below its true value by under 2N units (the
// product) plus the coefficient's cut (under one unit); the earlier steps'
// errors shrink as they are multiplied by z < 1/64, so the whole is within
// 2N + 2 units.
template <int N, int Terms, bool Alternating, int M>
inline WideFraction<N> Series(const Word (&coefficients)[M][3], const WideFraction<N>& z) {
  static_assert(Terms <= M);
  WideFraction<N> sum = WideFraction<N>::From(coefficients[Terms - 1]);
  for (int k = Terms - 2; k >= 0; --k) {
    const WideFraction<N> next = WideFraction<N>::From(coefficients[k]);
    const WideFraction<N> product = Product(z, sum);
    sum = Alternating ? Difference(next, product) : Sum(next, product);
  }
  return sum;
}

// ---------------------------------------------------------------------------
// Two words, the fast path's width, as one 128-bit integer where the compiler
// has one: the same results as the templates above, in fewer instructions.
#if defined(__SIZEOF_INT128__)
inline DoubleWord Joined(const WideFraction<2>& f) {
  return static_cast<DoubleWord>(f.W[0]) << 64 | f.W[1];
}
inline WideFraction<2> Split(DoubleWord v) {
  return {{static_cast<Word>(v >> 64), static_cast<Word>(v)}};
}
inline bool AddTo(WideFraction<2>& a, const WideFraction<2>& b) {
  const DoubleWord sum = Joined(a) + Joined(b);
  const bool carry = sum < Joined(b);
  a = Split(sum);
  return carry;
}
inline bool SubtractFrom(WideFraction<2>& a, const WideFraction<2>& b) {
  const DoubleWord x = Joined(a), y = Joined(b);
  a = Split(x - y);
  return x < y;
}
inline WideFraction<2> Sum(const WideFraction<2>& a, const WideFraction<2>& b) {
  return Split(Joined(a) + Joined(b));
}
inline WideFraction<2> Difference(const WideFraction<2>& a, const WideFraction<2>& b) {
  return Split(Joined(a) - Joined(b));
}
// The same partial products as the template: a0 b0 whole, a0 b1 and a1 b0
// by their high halves; under 4 units below the true product.
inline WideFraction<2> Product(const WideFraction<2>& a, const WideFraction<2>& b) {
  const DoubleWord high = static_cast<DoubleWord>(a.W[0]) * b.W[0];
  const DoubleWord cross = (static_cast<DoubleWord>(a.W[0]) * b.W[1] >> 64) +
                           (static_cast<DoubleWord>(a.W[1]) * b.W[0] >> 64);
  return Split(high + cross);
}
inline WideFraction<2> ShiftedRight(const WideFraction<2>& a, int s) {
  return s >= 128 ? WideFraction<2>{} : Split(Joined(a) >> s);
}
inline WideFraction<2> ShiftedLeft(const WideFraction<2>& a, int s) {
  return Split(Joined(a) << s);
}
inline int LeadingZeros(const WideFraction<2>& a) {
  return a.W[0] != 0 ? std::countl_zero(a.W[0]) : 64 + std::countl_zero(a.W[1]);
}
inline WideFraction<2> Complement(const WideFraction<2>& a) { return Split(0 - Joined(a)); }
#endif

}  // namespace wide
