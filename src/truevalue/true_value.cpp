#include "true_value.h"

#include <arb.h>

#include <cstdint>
#include <vector>

#include "parser_tables.h"
#include "reduction_program.h"

using namespace parser_tables;

namespace {

// Half the smallest denormal, 2^-16446, and the denormals' place value.
constexpr long SmallestDenormalExponent = -16445;
constexpr long SmallestNormalExponent = -16382;  // 2^-16382
constexpr long LargestExponent = 16383;          // values below 2^16384

// The guards' bounds, exact: 11356 (EXP and the power), 1E9 (ROUND and
// TRUNC), 9E18 (SIN and COS) and SQR's 1E2466 rounded up to an Extended.
constexpr double ExpBound = 11356;
constexpr double IntegerBound = 1e9;
constexpr double TrigBound = 9e18;
constexpr std::uint64_t SqrBoundSignificand = 0xeab388127bccaff8ULL;
constexpr long SqrBoundExponent = 8188 - 60;  // 0xe.ab388127bccaff8p+8188

enum class Verdict { Holds, Fails, Unsure };

// x > 0, x >= 0, x != 0, and -b <= x <= b, decided for the whole ball.
Verdict Positive(const arb_t x) {
  if (arb_is_positive(x)) return Verdict::Holds;
  if (arb_is_nonpositive(x)) return Verdict::Fails;
  return Verdict::Unsure;
}
Verdict NonNegative(const arb_t x) {
  if (arb_is_nonnegative(x)) return Verdict::Holds;
  if (arb_is_negative(x)) return Verdict::Fails;
  return Verdict::Unsure;
}
Verdict NonZero(const arb_t x) {
  if (arb_is_nonzero(x)) return Verdict::Holds;
  if (arb_is_zero(x)) return Verdict::Fails;
  return Verdict::Unsure;
}
Verdict Within(const arb_t x, const arb_t bound) {
  arb_t negative;
  arb_init(negative);
  arb_neg(negative, bound);
  Verdict v = Verdict::Unsure;
  if (arb_le(x, bound) && arb_ge(x, negative)) v = Verdict::Holds;
  else if (arb_gt(x, bound) || arb_lt(x, negative)) v = Verdict::Fails;
  arb_clear(negative);
  return v;
}

// The integer every point of the ball rounds to (ties to even, or toward
// zero with truncate): both ends decide it, as the rounding is monotone.
bool BallInteger(const arb_t x, arf_rnd_t mode, fmpz_t out) {
  arf_t lo, hi;
  fmpz_t other;
  arf_init(lo);
  arf_init(hi);
  fmpz_init(other);
  arb_get_lbound_arf(lo, x, ARF_PREC_EXACT);
  arb_get_ubound_arf(hi, x, ARF_PREC_EXACT);
  arf_get_fmpz(out, lo, mode);
  arf_get_fmpz(other, hi, mode);
  const bool same = fmpz_equal(out, other);
  fmpz_clear(other);
  arf_clear(hi);
  arf_clear(lo);
  return same;
}

// The Extended nearest to v (ties to even), denormals and overflow included.
Extended NearestExtended(const arf_t v) {
  if (arf_is_zero(v)) return 0;
  const bool negative = arf_sgn(v) < 0;
  const std::uint16_t sign = negative ? ExtendedSignBit : 0;
  // 2^(e-1) <= |v| < 2^e.
  const slong e = arf_abs_bound_lt_2exp_si(v);
  if (e - 1 > LargestExponent) return ExtendedFromBits(sign | ExtendedExponentSpecial, 1ULL << 63);
  // The significand bits from v's leading one down to the denormals' place.
  const slong bits = e - 1 >= SmallestNormalExponent ? 64 : e - SmallestDenormalExponent;
  arf_t r;
  arf_init(r);
  if (bits >= 1) {
    arf_set_round(r, v, bits, ARF_RND_NEAR);
  } else {
    // Below the smallest denormal: it, or zero for half of it and less.
    arf_t half;
    arf_init(half);
    arf_one(half);
    arf_mul_2exp_si(half, half, SmallestDenormalExponent - 1);
    arf_abs(r, v);
    if (arf_cmp(r, half) > 0) {
      arf_one(r);
      arf_mul_2exp_si(r, r, SmallestDenormalExponent);
    } else {
      arf_zero(r);
    }
    arf_clear(half);
  }
  Extended result = ExtendedFromBits(sign, 0);
  if (!arf_is_zero(r)) {
    fmpz_t man, exp;
    fmpz_init(man);
    fmpz_init(exp);
    arf_get_fmpz_2exp(man, exp, r);
    fmpz_abs(man, man);
    const slong length = static_cast<slong>(fmpz_bits(man));
    const std::uint64_t m = fmpz_get_ui(man);
    const slong low = fmpz_get_si(exp);
    const slong top = low + length - 1;  // the leading one's place
    if (top > LargestExponent) {
      result = ExtendedFromBits(sign | ExtendedExponentSpecial, 1ULL << 63);
    } else if (top >= SmallestNormalExponent) {
      result = ExtendedFromBits(static_cast<std::uint16_t>(sign | (top + ExtendedExponentBias)),
                                m << (64 - length));
    } else {
      result = ExtendedFromBits(sign, m << (low - SmallestDenormalExponent));
    }
    fmpz_clear(exp);
    fmpz_clear(man);
  }
  arf_clear(r);
  return result;
}

bool SameExtended(Extended a, Extended b) {
  return BitsOf(a) == BitsOf(b) || (a == 0 && b == 0);
}

// An Extended as an exact ball; false for infinities and NaNs.
bool ExactBall(arb_t out, Extended v) {
  const ExtendedBits bits = BitsOf(v);
  const unsigned field = bits.SignExponent & ExtendedExponentMask;
  if (field == ExtendedExponentSpecial) return false;
  fmpz_t m;
  fmpz_init(m);
  fmpz_set_ui(m, bits.Significand);
  const slong place = field == 0 ? SmallestDenormalExponent
                                 : static_cast<slong>(field) - ExtendedExponentBias - 63;
  arb_set_fmpz(out, m);
  arb_mul_2exp_si(out, out, place);
  if (bits.SignExponent & ExtendedSignBit) arb_neg(out, out);
  fmpz_clear(m);
  return true;
}

// A literal's exact value: Digits times 10^Power.
struct Decimal {
  std::string Digits;
  long Power = 0;
};

Decimal ReadLiteral(const std::string& text) {
  Decimal d;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      for (std::size_t j = i + 1; j < text.size() && text[j] != 'E'; ++j) --d.Power;
    } else {
      d.Digits += text[i];
    }
  }
  if (i < text.size()) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long exponent = 0;
    for (; i < text.size(); ++i) exponent = exponent * 10 + (text[i] - '0');
    d.Power += negative ? -exponent : exponent;
  }
  if (d.Digits.empty()) d.Digits = "0";
  return d;
}

void DecimalBall(arb_t out, const Decimal& d, slong prec) {
  fmpz_t m;
  fmpz_init(m);
  fmpz_set_str(m, d.Digits.c_str(), 10);
  arb_set_fmpz(out, m);
  if (d.Power != 0) {
    arb_t scale;
    arb_init(scale);
    arb_ui_pow_ui(scale, 10, static_cast<ulong>(d.Power < 0 ? -d.Power : d.Power), prec);
    if (d.Power > 0) arb_mul(out, out, scale, prec);
    else arb_div(out, out, scale, prec);
    arb_clear(scale);
  }
  fmpz_clear(m);
}

// A stack of balls that keeps its storage from one evaluation to the next.
class BallStack {
 public:
  ~BallStack() {
    for (arb_struct& b : Balls) arb_clear(&b);
  }
  void Clear() { Size = 0; }
  arb_ptr Push() {
    if (Size == Balls.size()) {
      Balls.emplace_back();
      arb_init(&Balls.back());
    }
    return &Balls[Size++];
  }
  arb_ptr Top(std::size_t fromTop = 0) { return &Balls[Size - 1 - fromTop]; }
  void Pop() { --Size; }

 private:
  std::vector<arb_struct> Balls;  // never shrinks, so the pointers stay
  std::size_t Size = 0;
};

}  // namespace

bool TrueValuesAvailable() { return true; }

struct TrueValueEvaluator::Impl {
  ReductionProgram Program;
  std::vector<Decimal> Literals;  // by step index (empty for the others)
  bool Valid = false;
  long Cap = TruePrecisionCap;
  BallStack Stack;
  arb_t X, Y, Bound, Scratch;
  // The precision of a pass, and whatever undecided thing stopped it.
  const char* Unsure = nullptr;
  const char* Failed = nullptr;

  Impl() {
    arb_init(X);
    arb_init(Y);
    arb_init(Bound);
    arb_init(Scratch);
  }
  ~Impl() {
    arb_clear(Scratch);
    arb_clear(Bound);
    arb_clear(Y);
    arb_clear(X);
  }

  // Applies a guard's verdict: false when the pass cannot go on.
  bool Guard(Verdict v, const char* what) {
    if (v == Verdict::Holds) return true;
    if (v == Verdict::Fails) Failed = what;
    else Unsure = what;
    return false;
  }
  bool WithinBound(arb_srcptr x, double bound, const char* what) {
    arb_set_d(Bound, bound);
    return Guard(Within(x, Bound), what);
  }
  bool Integer(arb_ptr x, arf_rnd_t mode, const char* what) {
    fmpz_t n;
    fmpz_init(n);
    const bool decided = BallInteger(x, mode, n);
    if (decided) arb_set_fmpz(x, n);
    fmpz_clear(n);
    return decided || Guard(Verdict::Unsure, what);
  }

  bool Function(int keyword, arb_ptr x, slong prec) {
    switch (keyword) {
      case kwAbs: arb_abs(x, x); return true;
      case kwAtan: arb_atan(x, x, prec); return true;
      case kwCos:
        if (!WithinBound(x, TrigBound, "COS")) return false;
        arb_cos(x, x, prec);
        return true;
      case kwExp:
        if (!WithinBound(x, ExpBound, "EXP")) return false;
        arb_exp(x, x, prec);
        return true;
      case kwLn:
        if (!Guard(Positive(x), "LN")) return false;
        arb_log(x, x, prec);
        return true;
      case kwRound:
        return WithinBound(x, IntegerBound, "ROUND") && Integer(x, ARF_RND_NEAR, "ROUND");
      case kwSin:
        if (!WithinBound(x, TrigBound, "SIN")) return false;
        arb_sin(x, x, prec);
        return true;
      case kwSqrt:
        if (!Guard(NonNegative(x), "SQRT")) return false;
        arb_sqrtpos(x, x, prec);
        return true;
      case kwSqr: {
        fmpz_t m;
        fmpz_init(m);
        fmpz_set_ui(m, SqrBoundSignificand);
        arb_set_fmpz(Bound, m);
        arb_mul_2exp_si(Bound, Bound, SqrBoundExponent);
        fmpz_clear(m);
        if (!Guard(Within(x, Bound), "SQR")) return false;
        arb_mul(x, x, x, prec);
        return true;
      }
      case kwTrunc:
        return WithinBound(x, IntegerBound, "TRUNC") && Integer(x, ARF_RND_DOWN, "TRUNC");
      default:
        return true;
    }
  }

  // The remainder of the operands rounded to 32-bit integers (ties to even),
  // the quotient truncated; operands beyond 32 bits have none, as in the
  // language's evaluation.
  bool Modulo(arb_ptr l, arb_srcptr r) {
    fmpz_t a, b;
    fmpz_init(a);
    fmpz_init(b);
    bool ok = false;
    if (!BallInteger(l, ARF_RND_NEAR, a) || !BallInteger(r, ARF_RND_NEAR, b)) {
      Guard(Verdict::Unsure, "MOD");
    } else if (!fmpz_fits_si(a) || !fmpz_fits_si(b) || fmpz_get_si(a) < INT32_MIN ||
               fmpz_get_si(a) > INT32_MAX || fmpz_get_si(b) < INT32_MIN ||
               fmpz_get_si(b) > INT32_MAX || fmpz_is_zero(b)) {
      Guard(Verdict::Fails, "MOD");
    } else {
      arb_set_si(l, fmpz_get_si(a) % fmpz_get_si(b));
      ok = true;
    }
    fmpz_clear(b);
    fmpz_clear(a);
    return ok;
  }

  // One evaluation at prec; true with the result on the stack.
  bool Pass(slong prec) {
    Unsure = Failed = nullptr;
    Stack.Clear();
    for (std::size_t i = 0; i < Program.Steps.size(); ++i) {
      const ReductionStep& step = Program.Steps[i];
      switch (step.What) {
        case ReductionStep::Literal: DecimalBall(Stack.Push(), Literals[i], prec); continue;
        case ReductionStep::VariableX: arb_set(Stack.Push(), X); continue;
        case ReductionStep::VariableY: arb_set(Stack.Push(), Y); continue;
        case ReductionStep::Negate: arb_neg(Stack.Top(), Stack.Top()); continue;
        case ReductionStep::Function:
          if (!Function(step.Keyword, Stack.Top(), prec)) return false;
          continue;
        case ReductionStep::ErrorMark: Failed = "!"; return false;
        default: break;
      }
      // The binary operations: l below r.
      arb_ptr l = Stack.Top(1);
      arb_srcptr r = Stack.Top();
      switch (step.What) {
        case ReductionStep::Add: arb_add(l, l, r, prec); break;
        case ReductionStep::Subtract: arb_sub(l, l, r, prec); break;
        case ReductionStep::Multiply: arb_mul(l, l, r, prec); break;
        case ReductionStep::Divide:
          if (!Guard(NonZero(r), "/")) return false;
          arb_div(l, l, r, prec);
          break;
        case ReductionStep::Power:
          // e^(r ln l): the base must be positive, and r ln l within 11356.
          if (!Guard(Positive(l), "^")) return false;
          arb_log(l, l, prec);
          arb_mul(l, l, r, prec);
          if (!WithinBound(l, ExpBound, "^")) return false;
          arb_exp(l, l, prec);
          break;
        case ReductionStep::Modulo:
          if (!Modulo(l, r)) return false;
          break;
        default: break;
      }
      Stack.Pop();
    }
    return true;
  }
};

TrueValueEvaluator::TrueValueEvaluator(std::string_view expr, long cap)
    : State(std::make_unique<Impl>()) {
  State->Cap = cap;
  State->Valid = CompileReductions(expr, State->Program);
  State->Literals.resize(State->Program.Steps.size());
  for (std::size_t i = 0; i < State->Program.Steps.size(); ++i) {
    if (State->Program.Steps[i].What == ReductionStep::Literal)
      State->Literals[i] = ReadLiteral(State->Program.Steps[i].Text);
  }
}

TrueValueEvaluator::~TrueValueEvaluator() = default;

bool TrueValueEvaluator::Valid() const { return State->Valid; }

TrueValue TrueValueEvaluator::At(Extended x, Extended y) {
  TrueValue result;
  Impl& s = *State;
  if (!s.Valid) return result;
  if (!ExactBall(s.X, x) || !ExactBall(s.Y, y)) {
    result.Status = TrueStatus::Undefined;
    result.Guard = ExactBall(s.X, x) ? "Y" : "X";
    return result;
  }
  arf_t lo, hi;
  arf_init(lo);
  arf_init(hi);
  for (long prec = TrueStartPrecision;; prec = prec * 2 > s.Cap ? s.Cap : prec * 2) {
    result.Precision = prec;
    if (prec > Largest) Largest = prec;
    const bool done = s.Pass(prec);
    if (s.Failed != nullptr) {
      result.Status = TrueStatus::Undefined;
      result.Guard = s.Failed;
      break;
    }
    arb_srcptr ball = s.Stack.Top();
    if (done) {
      arb_get_lbound_arf(lo, ball, prec);
      arb_get_ubound_arf(hi, ball, prec);
      const Extended low = NearestExtended(lo), high = NearestExtended(hi);
      if (SameExtended(low, high)) {
        result.Status = TrueStatus::Value;
        // A ball about zero that rounds to zero: +0 unless it is all below.
        result.Value = low == 0 ? (arf_sgn(hi) < 0 ? -Extended{0} : Extended{0}) : low;
        break;
      }
    }
    if (prec >= s.Cap) {
      result.Status = TrueStatus::Undecided;
      if (!done) result.Guard = s.Unsure;
      // The bounds of the result, or of the operand whose guard was unsure.
      arb_get_lbound_arf(lo, ball, prec);
      arb_get_ubound_arf(hi, ball, prec);
      for (auto [end, text] : {std::pair{lo, &result.Lower}, std::pair{hi, &result.Upper}}) {
        arb_set_arf(s.Scratch, end);
        char* digits = arb_get_str(s.Scratch, 21, ARB_STR_NO_RADIUS);
        *text = digits;
        flint_free(digits);
      }
      break;
    }
  }
  arf_clear(hi);
  arf_clear(lo);
  return result;
}
