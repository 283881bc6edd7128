#pragma once
// The constant data of TFuncionParser: token kinds, character classes,
// keywords, the grammar's rules and the LR action and goto tables.
//
// The action and goto tables are written below the way one reads them (a row
// per group of states, with what those states stand for) and expanded at
// compile time into dense arrays indexed by state and token kind, so that each
// step of the driver is one lookup.
//
// The grammar (rules 11 and 13 are reserved numbers without a right side):
//    1  Expr    -> Expr + Term          9  Signed  -> - Operand
//    2  Expr    -> Expr - Term         10  Signed  -> Operand
//    3  Expr    -> Term                11  Operand -> (reserved)
//    4  Term    -> Term * Factor       12  Operand -> Primary
//    5  Term    -> Term / Factor       13  Primary -> (reserved)
//    6  Term    -> Factor              14  Primary -> ( Expr )
//    7  Factor  -> Signed ^ Factor     15  Primary -> value
//    8  Factor  -> Signed              16  Primary -> name ( Expr )
//  100  Factor  -> Factor MOD Factor
// Rule 100 alone would allow MOD after any Factor; the action table shifts MOD
// only where a Factor opens a Term (state 3), so a MOD chain can only start a
// Term, and binds tighter than * and / there.
//
// Changing the grammar. A rule is a line of the grammar above, a case of
// ReduceStep, an opReduce<rule> below with its label in StepCode and its
// handler in TFuncionParser::Drive (funcion_parser.cpp), which computes the
// value and ends with REDUCED_TO(its left side). A state is a row of
// ActionRows, and a pair in GotoRows for every left side that leads to it.
// The static_asserts below refuse tables that disagree: a state twice or
// without a row, a goto to nowhere, a chain of single-symbol rules that does
// not end, a label missing from StepCode. What they cannot see, the meaning,
// the tests see: tests/parser/funcion_parser_test.cpp (values, precedence and
// the syntax errors with their positions) and reductions_test.cpp.
//
// Adding a function to the language. Its name goes into TKeyword and Keywords
// before kwMod (the functions come first, and MinKeywordLength and
// MaxKeywordLength bound the names); KeywordsAreConsistent checks the row. Its
// value is a case of TFuncionParser::ApplyFunction, with its domain guard:
// outside it the case breaks to MathError. Nothing in the tables changes, as
// every function is the token tokFunction of rule 16. The tests: a row in
// tokenizer_test.cpp's token table (any case), rows in reductions_test.cpp's
// guard and exact-value tables, and the README's list of functions.

#include <array>
#include <cstdint>
#include <iterator>

#include "parse_error.h"

namespace parser_tables {

// ---------------------------------------------------------------------------
// Token kinds: the values of CurTokenKind and the columns of the action table.
enum TTokenKind : std::uint8_t {
  tokPlus = 0,        // "+"
  tokMinus = 1,       // "-"
  tokTimes = 2,       // "*"
  tokDivide = 3,      // "/"
  tokPower = 4,       // "^"
  tokOpenParen = 5,   // "("
  tokCloseParen = 6,  // ")"
  tokValue = 7,       // a number, or an identifier the owner resolved
  tokFunction = 8,    // ABS ATAN COS EXP LN ROUND SIN SQRT SQR TRUNC, any case
  tokEnd = 9,         // nothing but blanks left
  tokBad = 10,        // anything unrecognised, a lone ".", an unknown name
  tokErrorMark = 11,  // "!"
  tokMod = 12,        // MOD, any case
  TokenKindCount
};
static_assert(TokenKindCount == 13, "the action table has a column per token kind");
// Not a token: what the driver's tokenizer gives when reading a token has
// ended the parse (a number that failed to convert). Its column, one of the
// dense tables' padding columns, ends the driver at once in every state.
inline constexpr std::uint8_t tokHalt = TokenKindCount;

// ---------------------------------------------------------------------------
// Character classes of the tokenizer, one byte of flags per 8-bit character.
inline constexpr std::uint8_t CharBlank = 1 << 0;      // the space only; a tab is not
inline constexpr std::uint8_t CharDigit = 1 << 1;      // "0" to "9"
inline constexpr std::uint8_t CharIdentStart = 1 << 2; // ASCII letters only
inline constexpr std::uint8_t CharIdentPart = 1 << 3;  // letters, digits and "_"

constexpr std::array<std::uint8_t, 256> MakeCharClasses() {
  std::array<std::uint8_t, 256> t{};
  t[' '] = CharBlank;
  for (int c = '0'; c <= '9'; ++c) t[c] = CharDigit | CharIdentPart;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = CharIdentStart | CharIdentPart;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = CharIdentStart | CharIdentPart;
  t['_'] = CharIdentPart;
  return t;
}
inline constexpr std::array<std::uint8_t, 256> CharClasses = MakeCharClasses();

// The one-character tokens; every other character not starting a number or an
// identifier is tokBad.
constexpr std::array<std::uint8_t, 256> MakeSingleCharTokens() {
  std::array<std::uint8_t, 256> t{};
  for (auto& k : t) k = tokBad;
  t['+'] = tokPlus;
  t['-'] = tokMinus;
  t['*'] = tokTimes;
  t['/'] = tokDivide;
  t['^'] = tokPower;
  t['('] = tokOpenParen;
  t[')'] = tokCloseParen;
  return t;
}
inline constexpr std::array<std::uint8_t, 256> SingleCharTokens = MakeSingleCharTokens();

// Only "a" to "z" change case; every other byte stays as it is.
constexpr char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

// ---------------------------------------------------------------------------
// Keywords, in the order they are tried. A name is kept as its upper-case
// characters packed into one integer (first character in the lowest byte, the
// rest zero), so matching a keyword is a single comparison.
enum TKeyword : std::uint8_t {
  kwAbs, kwAtan, kwCos, kwExp, kwLn, kwRound, kwSin, kwSqrt, kwSqr, kwTrunc, kwMod,
  KeywordCount
};
inline constexpr int FunctionKeywordCount = kwMod;  // the ten function names come first
inline constexpr int MinKeywordLength = 2;
inline constexpr int MaxKeywordLength = 5;

constexpr std::uint64_t PackName(const char* s) {
  std::uint64_t v = 0;
  for (int i = 0; s[i] != '\0'; ++i) v |= std::uint64_t(std::uint8_t(s[i])) << (8 * i);
  return v;
}

struct TKeywordEntry {
  const char* Text;
  std::uint8_t Length;
  std::uint64_t Packed;
  std::uint8_t Kind;
};

inline constexpr TKeywordEntry Keywords[] = {
    {"ABS", 3, PackName("ABS"), tokFunction},        // kwAbs
    {"ATAN", 4, PackName("ATAN"), tokFunction},      // kwAtan
    {"COS", 3, PackName("COS"), tokFunction},        // kwCos
    {"EXP", 3, PackName("EXP"), tokFunction},        // kwExp
    {"LN", 2, PackName("LN"), tokFunction},          // kwLn
    {"ROUND", 5, PackName("ROUND"), tokFunction},    // kwRound
    {"SIN", 3, PackName("SIN"), tokFunction},        // kwSin
    {"SQRT", 4, PackName("SQRT"), tokFunction},      // kwSqrt
    {"SQR", 3, PackName("SQR"), tokFunction},        // kwSqr
    {"TRUNC", 5, PackName("TRUNC"), tokFunction},    // kwTrunc
    {"MOD", 3, PackName("MOD"), tokMod},             // kwMod
};
static_assert(std::size(Keywords) == KeywordCount, "a Keywords row per TKeyword");

constexpr bool KeywordsAreConsistent() {
  for (int k = 0; k < KeywordCount; ++k) {
    const auto& e = Keywords[k];
    int n = 0;
    while (e.Text[n] != '\0') ++n;
    if (n != e.Length || n < MinKeywordLength || n > MaxKeywordLength ||
        PackName(e.Text) != e.Packed)
      return false;
    if ((k < FunctionKeywordCount) != (e.Kind == tokFunction)) return false;
  }
  return true;
}
static_assert(KeywordsAreConsistent(), "keyword lengths, packing and kinds agree");

// ---------------------------------------------------------------------------
// Grammar symbols on the left side of rules, and the rule numbers.
enum TNonTerminal : std::uint8_t {
  ntExpr, ntTerm, ntFactor, ntSigned, ntOperand, ntPrimary,
  NonTerminalCount
};

inline constexpr std::uint16_t RuleModulo = 100;  // Factor -> Factor MOD Factor

// Sorts a rule number into its left side by ranges; every number outside the
// named ranges counts as Primary (13 to 16 are the ones in use).
constexpr TNonTerminal LeftSideOf(std::uint16_t rule) {
  if (rule >= 1 && rule <= 3) return ntExpr;
  if (rule >= 4 && rule <= 6) return ntTerm;
  if (rule == 7 || rule == 8 || rule == RuleModulo) return ntFactor;
  if (rule == 9 || rule == 10) return ntSigned;
  if (rule == 11 || rule == 12) return ntOperand;
  return ntPrimary;
}

// The rules whose right side is a single symbol: their reduction keeps the
// entry and its value, and changes only its state.
constexpr bool IsUnitRule(std::uint16_t rule) {
  return rule == 3 || rule == 6 || rule == 8 || rule == 10 || rule == 12 || rule == 15;
}

// ---------------------------------------------------------------------------
// LR states are numbered 0 to 80 (0 to 29, 40 and 80 in use).
inline constexpr int StateCount = 81;
// Marks the end of a list of states below.
inline constexpr std::uint8_t NoState = 0xFF;
static_assert(NoState >= StateCount);
// State 18 is never entered; its row refuses it as a bad token state. A goto
// that no input reaches leads there too, so a wrong pair cannot loop.
inline constexpr std::uint8_t BadTokenState = 18;

enum class TActionKind : std::uint8_t {
  BadState,  // a state that no transition produces: internal error
  Error,     // Arg: the syntax error code
  Shift,     // Arg: the new state
  Reduce,    // Arg: the rule
  ReduceUnit,  // a rule whose right side is one symbol (3 6 8 10 12 15);
               // Arg: its left side (TNonTerminal)
  Accept,
  Stop,      // "!" where an operand is expected: MathError, and the parse ends
};

struct TAction {
  TActionKind Kind = TActionKind::BadState;
  std::uint8_t Arg = 0;
};
constexpr TAction Sh(std::uint8_t state) { return {TActionKind::Shift, state}; }
constexpr TAction Re(std::uint8_t rule) { return {TActionKind::Reduce, rule}; }
constexpr TAction Er(ParseError code) {
  return {TActionKind::Error, static_cast<std::uint8_t>(code)};
}
// The errors the table's rows name.
inline constexpr TAction ErExpression = Er(ParseError::ExpectedExpression);
inline constexpr TAction ErOperator = Er(ParseError::ExpectedOperator);
inline constexpr TAction ErOpenParen = Er(ParseError::ExpectedOpenParen);
inline constexpr TAction ErCloseParen = Er(ParseError::ExpectedCloseParen);
inline constexpr TAction Acc{TActionKind::Accept, 0};
inline constexpr TAction Stp{TActionKind::Stop, 0};
inline constexpr TAction Bad{TActionKind::BadState, 0};

struct TActionCase {
  std::uint8_t Token = TokenKindCount;  // TokenKindCount: unused slot
  TAction Action;
};

struct TActionRow {
  std::array<std::uint8_t, 9> States;  // padded with NoState
  TAction Otherwise;                    // for every token kind not in Cases
  std::array<TActionCase, 5> Cases;
};

constexpr std::array<std::uint8_t, 9> St(std::uint8_t a, std::uint8_t b = NoState,
                                         std::uint8_t c = NoState, std::uint8_t d = NoState,
                                         std::uint8_t e = NoState, std::uint8_t f = NoState,
                                         std::uint8_t g = NoState, std::uint8_t h = NoState,
                                         std::uint8_t i = NoState) {
  return {a, b, c, d, e, f, g, h, i};
}

// clang-format off
inline constexpr TActionRow ActionRows[] = {
  // An operand is expected: 0 at the start of the text, 9 after (, 12 after
  // Expr +, 13 after Expr -, 14 after Term *, 15 after Term /, 16 after
  // Signed ^, 20 after name (, 40 after Factor MOD.
  {St(0, 9, 12, 13, 14, 15, 16, 20, 40), ErExpression,
   {{{tokValue, Sh(10)}, {tokFunction, Sh(11)}, {tokMinus, Sh(5)}, {tokOpenParen, Sh(9)},
     {tokErrorMark, Stp}}}},
  // 1: a complete Expr at the top level.
  {St(1), ErOperator, {{{tokEnd, Acc}, {tokPlus, Sh(12)}, {tokMinus, Sh(13)}}}},
  // 2: a Term that opens an Expr.
  {St(2), Re(3), {{{tokTimes, Sh(14)}, {tokDivide, Sh(15)}}}},
  // 3: a Factor that opens a Term: the one place where MOD is shifted.
  {St(3), Re(6), {{{tokMod, Sh(40)}}}},
  // 4: a Signed.
  {St(4), Re(8), {{{tokPower, Sh(16)}}}},
  // 5: a unary -; another - or "!" here is an error, not a stop.
  {St(5), ErExpression, {{{tokValue, Sh(10)}, {tokFunction, Sh(11)}, {tokOpenParen, Sh(9)}}}},
  // 6: an Operand without unary -.
  {St(6), Re(10), {}},
  // 7: would reduce by the reserved rule 11; no transition leads here.
  {St(7), Re(11), {}},
  // 8: a Primary.
  {St(8), Re(12), {}},
  // 10: a value.
  {St(10), Re(15), {}},
  // 11: a function name, which must be followed by (.
  {St(11), ErOpenParen, {{{tokOpenParen, Sh(20)}}}},
  // 17: - Operand.
  {St(17), Re(9), {}},
  // 18: no transition leads here; the driver treats it as an internal error.
  {St(18), Bad, {}},
  // 19: ( Expr.
  {St(19), ErCloseParen, {{{tokPlus, Sh(12)}, {tokMinus, Sh(13)}, {tokCloseParen, Sh(27)}}}},
  // 21: Expr + Term.
  {St(21), Re(1), {{{tokTimes, Sh(14)}, {tokDivide, Sh(15)}}}},
  // 22: Expr - Term.
  {St(22), Re(2), {{{tokTimes, Sh(14)}, {tokDivide, Sh(15)}}}},
  // 23: Term * Factor.
  {St(23), Re(4), {}},
  // 24: Term / Factor.
  {St(24), Re(5), {}},
  // 25: Signed ^ Factor.
  {St(25), Re(7), {}},
  // 26: would reduce by the reserved rule 13; no transition leads here.
  {St(26), Re(13), {}},
  // 27: ( Expr ).
  {St(27), Re(14), {}},
  // 28: name ( Expr.
  {St(28), ErCloseParen, {{{tokPlus, Sh(12)}, {tokMinus, Sh(13)}, {tokCloseParen, Sh(29)}}}},
  // 29: name ( Expr ).
  {St(29), Re(16), {}},
  // 80: Factor MOD Factor: reduced at once, so MOD groups to the left.
  {St(80), Re(RuleModulo), {}},
};
// clang-format on

// Rows are padded to 16 columns, so that a lookup is a shift and an add.
inline constexpr int ActionColumns = 16;
static_assert(tokHalt < ActionColumns, "the halt column is one of the padding columns");
using TActionTable = std::array<std::array<TAction, ActionColumns>, StateCount>;

// Expands the rows into one action per (state, token kind); clears *ok when a
// row names a state twice or one out of range.
constexpr TActionTable ExpandActionRows(bool* ok) {
  TActionTable t{};
  std::array<bool, StateCount> seen{};
  for (const TActionRow& row : ActionRows) {
    for (std::uint8_t s : row.States) {
      if (s == NoState) continue;
      if (s >= StateCount || seen[s]) *ok = false;
      if (s >= StateCount) continue;
      seen[s] = true;
      for (int k = 0; k < TokenKindCount; ++k) t[s][k] = row.Otherwise;
      for (const TActionCase& c : row.Cases) {
        if (c.Token != TokenKindCount) t[s][c.Token] = c.Action;
      }
      // Single-symbol rules only relabel the top entry: the driver runs
      // chains of them in a tight loop, needing only their left side.
      for (auto& a : t[s]) {
        if (a.Kind == TActionKind::Reduce && IsUnitRule(a.Arg))
          a = {TActionKind::ReduceUnit, LeftSideOf(a.Arg)};
      }
    }
  }
  return t;
}
constexpr bool ActionRowsAreConsistent() {
  bool ok = true;
  ExpandActionRows(&ok);
  return ok;
}
static_assert(ActionRowsAreConsistent(), "each state has exactly one action row");
inline constexpr TActionTable ActionTable = [] {
  bool ok = true;
  return ExpandActionRows(&ok);
}();

// ---------------------------------------------------------------------------
// The goto table: for the left side of a reduced rule and the state on top of
// the stack once its right side is popped, the state of the new entry.
struct TGotoPair {
  std::uint8_t From = NoState;
  std::uint8_t To = NoState;
};
struct TGotoRow {
  TNonTerminal Left;
  std::array<TGotoPair, 10> Pairs;  // padded with {NoState, NoState}
};

// clang-format off
inline constexpr TGotoRow GotoRows[] = {
  // Expr (rules 1, 2, 3): at the start, after (, after name (.
  {ntExpr,    {{{0, 1}, {9, 19}, {20, 28}}}},
  // Term (rules 4, 5, 6): opening an Expr, or the right operand of + and -.
  {ntTerm,    {{{0, 2}, {9, 2}, {20, 2}, {12, 21}, {13, 22}}}},
  // Factor (rules 7, 8, 100): opening a Term, after * or /, after ^, after MOD.
  {ntFactor,  {{{0, 3}, {9, 3}, {12, 3}, {13, 3}, {20, 3}, {14, 23}, {15, 24}, {16, 25},
                {40, 80}}}},
  // Signed (rules 9, 10): wherever an operand is expected.
  {ntSigned,  {{{0, 4}, {9, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}, {16, 4}, {20, 4},
                {40, 4}}}},
  // Operand (rules 11, 12): wherever an operand is expected, or after unary -.
  {ntOperand, {{{0, 6}, {9, 6}, {12, 6}, {13, 6}, {14, 6}, {15, 6}, {16, 6}, {20, 6},
                {40, 6}, {5, 17}}}},
  // Primary (rules 13 to 16): wherever an operand is expected, also after -.
  {ntPrimary, {{{0, 8}, {5, 8}, {9, 8}, {12, 8}, {13, 8}, {14, 8}, {15, 8}, {16, 8},
                {20, 8}, {40, 8}}}},
};
// clang-format on
static_assert(std::size(GotoRows) == NonTerminalCount, "a goto row per TNonTerminal");

// Indexed by the state on top and then by the left side, with a row per
// state padded to 8 columns; pairs that no input reaches give BadTokenState.
inline constexpr int GotoColumns = 8;
static_assert(NonTerminalCount <= GotoColumns);
using TGotoTable = std::array<std::array<std::uint8_t, GotoColumns>, StateCount>;

constexpr TGotoTable ExpandGotoRows(bool* ok) {
  TGotoTable t{};
  std::array<std::array<bool, GotoColumns>, StateCount> seen{};
  for (auto& row : t)
    for (auto& s : row) s = BadTokenState;
  for (int n = 0; n < NonTerminalCount; ++n) {
    const TGotoRow& row = GotoRows[n];
    if (row.Left != n) *ok = false;
    for (const TGotoPair& p : row.Pairs) {
      if (p.From == NoState) continue;
      if (p.From >= StateCount || p.To >= StateCount || p.To == BadTokenState ||
          seen[p.From][n]) {
        *ok = false;
        continue;
      }
      seen[p.From][n] = true;
      t[p.From][n] = p.To;
    }
  }
  return t;
}
constexpr bool GotoRowsAreConsistent() {
  bool ok = true;
  const TGotoTable t = ExpandGotoRows(&ok);
  // Every state a goto or a shift leads to has an action row of its own.
  for (const auto& row : t)
    for (std::uint8_t s : row)
      if (s != BadTokenState && ActionTable[s][tokEnd].Kind == TActionKind::BadState) ok = false;
  for (const auto& row : ActionTable)
    for (const TAction& a : row)
      if (a.Kind == TActionKind::Shift &&
          (a.Arg >= StateCount || ActionTable[a.Arg][tokEnd].Kind == TActionKind::BadState))
        ok = false;
  // The state that stands for "never entered" is refused whatever comes.
  for (int k = 0; k < TokenKindCount; ++k)
    if (ActionTable[BadTokenState][k].Kind != TActionKind::BadState) ok = false;
  return ok;
}
static_assert(GotoRowsAreConsistent(),
              "goto rows in enum order, no pair twice, every target state has actions");
inline constexpr TGotoTable GotoTable = [] {
  bool ok = true;
  return ExpandGotoRows(&ok);
}();

// Chains of single-symbol reductions. Such a reduction keeps the entry below
// the top, so a whole chain (a value becoming a Primary, an Operand, a Signed,
// a Factor, a Term, ...) depends only on the state below, the left side it
// starts with and the lookahead. The states that can lie below are those
// where an operand is expected, and 5 (after a unary minus); for them the end
// of every chain is computed here, once.
inline constexpr std::uint8_t ChainBases[] = {0, 5, 9, 12, 13, 14, 15, 16, 20, 40};
inline constexpr int ChainBaseCount = std::size(ChainBases);

// Indexed by any byte, so that a state the tables never produce still finds
// NoState here.
constexpr std::array<std::uint8_t, 256> MakeChainBaseIndex() {
  std::array<std::uint8_t, 256> t{};
  for (auto& i : t) i = NoState;
  for (int i = 0; i < ChainBaseCount; ++i) t[ChainBases[i]] = static_cast<std::uint8_t>(i);
  return t;
}
inline constexpr std::array<std::uint8_t, 256> ChainBaseIndex = MakeChainBaseIndex();

using TChainTable =
    std::array<std::array<std::array<std::uint8_t, ActionColumns>, GotoColumns>, ChainBaseCount>;

// Clears *ok if a chain does not end within a few steps (a cycle of unit rules).
constexpr TChainTable MakeChainEnds(bool* ok) {
  TChainTable t{};
  for (int b = 0; b < ChainBaseCount; ++b) {
    const auto& gotoRow = GotoTable[ChainBases[b]];
    for (int nt = 0; nt < NonTerminalCount; ++nt) {
      for (int k = 0; k < TokenKindCount; ++k) {
        std::uint8_t state = gotoRow[nt];
        int steps = 0;
        while (ActionTable[state][k].Kind == TActionKind::ReduceUnit) {
          state = gotoRow[ActionTable[state][k].Arg];
          if (++steps > NonTerminalCount) {
            *ok = false;
            break;
          }
        }
        t[b][nt][k] = state;
      }
    }
  }
  return t;
}
constexpr bool ChainsEnd() {
  bool ok = true;
  MakeChainEnds(&ok);
  // Every state that a state reducing a single-symbol rule is entered from
  // (by a shift or a goto) is one of the chain bases.
  for (int s = 0; s < StateCount; ++s) {
    bool unit = false;
    for (int k = 0; k < TokenKindCount; ++k)
      unit = unit || ActionTable[s][k].Kind == TActionKind::ReduceUnit;
    if (!unit) continue;
    for (int b = 0; b < StateCount; ++b) {
      bool entersFromB = false;
      for (int nt = 0; nt < NonTerminalCount; ++nt) entersFromB = entersFromB || GotoTable[b][nt] == s;
      for (int k = 0; k < TokenKindCount; ++k)
        entersFromB = entersFromB || (ActionTable[b][k].Kind == TActionKind::Shift &&
                                      ActionTable[b][k].Arg == s);
      if (entersFromB && ChainBaseIndex[b] == NoState) ok = false;
    }
  }
  // Every state with a goto is a chain base too: whatever rule is reduced,
  // the state below its right side is one of them, so every goto is found
  // among the chains.
  for (int s = 0; s < StateCount; ++s)
    for (int nt = 0; nt < NonTerminalCount; ++nt)
      if (GotoTable[s][nt] != BadTokenState && ChainBaseIndex[s] == NoState) ok = false;
  return ok;
}
static_assert(ChainsEnd(), "chains of single-symbol reductions end, over the chain bases only");
inline constexpr TChainTable ChainEnds = [] {
  bool ok = true;
  return MakeChainEnds(&ok);
}();

// ---------------------------------------------------------------------------
// The driver's tables. The action and goto tables above, as the driver reads
// them: one lookup tells it what to do next, and the code path for it.
enum TOp : std::uint8_t {
  opBadState,          // a state that no transition produces: "Bad token state"
  opInvalidReduction,  // the reserved rules 11 and 13: "Invalid reduction"
  opError,             // Arg: the syntax error code
  opAccept,
  opStop,              // "!" where an operand is expected
  opHalt,              // the tokenizer ended the parse (tokHalt)
  opStart,             // the parse's first step: read the first token and act on
                       // it in the state on top (no table holds it)
  opShift,             // an operator, whose entry's payload nothing reads
  opShiftPayload,      // a function name or MOD, with its payload
  opShiftValue,        // a value, with its payload, into a state that reduces
                       // Primary -> value whatever follows: the shift, that
                       // reduction and the chain after it in one step
  opReduceUnit,        // rules 3 6 8 10 12 15; Arg: the left side
  opReduce1,           // Expr -> Expr + Term
  opReduce2,           // Expr -> Expr - Term
  opReduce4,           // Term -> Term * Factor
  opReduce5,           // Term -> Term / Factor
  opReduce7,           // Factor -> Signed ^ Factor
  opReduce9,           // Signed -> - Operand
  opReduce14,          // Primary -> ( Expr )
  opReduce16,          // Primary -> name ( Expr )
  opReduce100,         // Factor -> Factor MOD Factor
  OpCount
};

struct TStep {
  TOp Op = opBadState;
  std::uint8_t Arg = 0;        // shifts: the new state; opReduceUnit: the left side;
                               // opError: the error code
  std::uint16_t GotoRow = 0;   // shifts: GotoRowOf the new state
};

// The step that reduces by a rule; any number that is not a rule with a
// right side asks for an invalid reduction.
constexpr TStep ReduceStep(std::uint16_t rule) {
  if (IsUnitRule(rule)) return {opReduceUnit, LeftSideOf(rule), 0};
  switch (rule) {
    case 1: return {opReduce1, 0, 0};
    case 2: return {opReduce2, 0, 0};
    case 4: return {opReduce4, 0, 0};
    case 5: return {opReduce5, 0, 0};
    case 7: return {opReduce7, 0, 0};
    case 9: return {opReduce9, 0, 0};
    case 14: return {opReduce14, 0, 0};
    case 16: return {opReduce16, 0, 0};
    case RuleModulo: return {opReduce100, 0, 0};
    default: return {opInvalidReduction, 0, 0};
  }
}

// GotoSteps is one array: a block of NonTerminalCount rows of ActionColumns
// steps per chain base, and a last block for every other state.
inline constexpr int GotoBlockSize = NonTerminalCount * ActionColumns;
inline constexpr int GotoStepCount = (ChainBaseCount + 1) * GotoBlockSize;
static_assert(GotoStepCount <= 0xFFFF, "a goto row fits a stack entry's 16 bits");

// Where the goto steps for a state below a right side begin; any byte
// indexes it, and a state that is no chain base gets the last block.
inline constexpr std::array<std::uint16_t, 256> GotoRowOf = [] {
  std::array<std::uint16_t, 256> t{};
  for (int s = 0; s < 256; ++s) {
    const int base = ChainBaseIndex[s] == NoState ? ChainBaseCount : ChainBaseIndex[s];
    t[s] = static_cast<std::uint16_t>(base * GotoBlockSize);
  }
  return t;
}();

// A state whose action, for every token, reduces one and the same
// single-symbol rule; NonTerminalCount when there is none.
constexpr int UnitLeftSideEverywhere(int state) {
  const TAction first = ActionTable[state][0];
  if (first.Kind != TActionKind::ReduceUnit) return NonTerminalCount;
  for (int k = 0; k < TokenKindCount; ++k) {
    const TAction a = ActionTable[state][k];
    if (a.Kind != first.Kind || a.Arg != first.Arg) return NonTerminalCount;
  }
  return first.Arg;
}

using TStepTable = std::array<std::array<TStep, ActionColumns>, StateCount>;

constexpr TStepTable MakeSteps() {
  TStepTable t{};
  for (int s = 0; s < StateCount; ++s) {
    for (int k = 0; k < TokenKindCount; ++k) {
      const TAction a = ActionTable[s][k];
      TStep& step = t[s][k];
      switch (a.Kind) {
        case TActionKind::BadState: step = {opBadState, 0, 0}; break;
        case TActionKind::Error: step = {opError, a.Arg, 0}; break;
        case TActionKind::Accept: step = {opAccept, 0, 0}; break;
        case TActionKind::Stop: step = {opStop, 0, 0}; break;
        case TActionKind::Reduce: step = ReduceStep(a.Arg); break;
        case TActionKind::ReduceUnit: step = {opReduceUnit, a.Arg, 0}; break;
        case TActionKind::Shift:
          if (k == tokValue && UnitLeftSideEverywhere(a.Arg) == ntPrimary)
            step = {opShiftValue, a.Arg, GotoRowOf[a.Arg]};
          else if (k == tokValue)
            step = {opBadState, 0, 0};  // refused by StepsAreConsistent below
          else if (k == tokFunction || k == tokMod)
            step = {opShiftPayload, a.Arg, GotoRowOf[a.Arg]};
          else
            step = {opShift, a.Arg, GotoRowOf[a.Arg]};
          break;
      }
    }
    t[s][tokHalt] = {opHalt, 0, 0};
  }
  return t;
}
inline constexpr TStepTable Steps = MakeSteps();

// After a reduction (or the shift of a value): for the state below the
// reduced entry and its left side, the state that entry ends in once every
// single-symbol reduction that follows is done, and what comes next there.
// Pairs that no input reaches lead to BadTokenState, whose steps refuse it;
// so does the last block, for states below that are no chain base.
struct TGotoStep {
  std::uint8_t State = BadTokenState;
  std::uint16_t GotoRow = GotoRowOf[BadTokenState];
  TStep Step;
};
static_assert(sizeof(TGotoStep) == 8, "a goto step is one 8-byte load");
using TGotoStepTable = std::array<TGotoStep, GotoStepCount>;

constexpr TGotoStepTable MakeGotoSteps() {
  TGotoStepTable t{};
  for (int b = 0; b < ChainBaseCount; ++b) {
    for (int nt = 0; nt < NonTerminalCount; ++nt) {
      TGotoStep* row = &t[b * GotoBlockSize + nt * ActionColumns];
      for (int k = 0; k < TokenKindCount; ++k) {
        const std::uint8_t end = ChainEnds[b][nt][k];
        row[k] = {end, GotoRowOf[end], Steps[end][k]};
      }
      const std::uint8_t target = GotoTable[ChainBases[b]][nt];
      row[tokHalt] = {target, GotoRowOf[target], {opHalt, 0, 0}};
    }
  }
  return t;
}
inline constexpr TGotoStepTable GotoSteps = MakeGotoSteps();

constexpr bool StepsAreConsistent() {
  bool ok = true;
  for (int s = 0; s < StateCount; ++s) {
    for (int k = 0; k < TokenKindCount; ++k) {
      const TAction a = ActionTable[s][k];
      const TStep& step = Steps[s][k];
      if (step.Op >= OpCount || step.Op == opStart) ok = false;
      // Every value is shifted into a state that reduces Primary -> value.
      if (a.Kind == TActionKind::Shift && k == tokValue && step.Op != opShiftValue) ok = false;
      // Chain bases are entered by shifts only, so the entry a reduction
      // leaves is never one whose goto row anything reads.
      for (int nt = 0; nt < NonTerminalCount; ++nt)
        if (ChainBaseIndex[GotoTable[s][nt]] != NoState) ok = false;
    }
    if (Steps[s][tokHalt].Op != opHalt) ok = false;
  }
  // A chain's end never reduces another single-symbol rule, and the last
  // block refuses everything.
  for (int i = 0; i < GotoStepCount; ++i) {
    if (GotoSteps[i].Step.Op == opReduceUnit || GotoSteps[i].Step.Op == opStart) ok = false;
    if (i >= ChainBaseCount * GotoBlockSize && GotoSteps[i].Step.Op != opBadState) ok = false;
  }
  return ok;
}
static_assert(StepsAreConsistent(), "the driver's steps follow the action and goto tables");

// What the first character of a token makes of it: the one-character tokens
// give their kind at once; the rest say how to go on.
enum TTokenLead : std::uint8_t {
  leadNumber = TokenKindCount,  // a digit or "."
  leadIdentifier,               // an ASCII letter
  leadErrorMark,                // "!"
  leadBlank,                    // a blank, skipped before a token
  leadBad,                      // anything else
};
constexpr std::array<std::uint8_t, 256> MakeTokenLeads() {
  std::array<std::uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    if (SingleCharTokens[c] != tokBad) t[c] = SingleCharTokens[c];
    else if ((CharClasses[c] & CharDigit) != 0 || c == '.') t[c] = leadNumber;
    else if ((CharClasses[c] & CharIdentStart) != 0) t[c] = leadIdentifier;
    else if (c == '!') t[c] = leadErrorMark;
    else if ((CharClasses[c] & CharBlank) != 0) t[c] = leadBlank;
    else t[c] = leadBad;
  }
  return t;
}
inline constexpr std::array<std::uint8_t, 256> TokenLeads = MakeTokenLeads();
static_assert(tokCloseParen == 6 && tokPlus == 0, "one-character tokens are the kinds 0 to 6");

}  // namespace parser_tables
