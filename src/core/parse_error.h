#pragma once
// The parser's error codes, as ErrorCode() and OnParserError give them: the
// driver's and the tokenizer's, and those the action table's error rows name.
// The window and surfaxo-eval show each with its message (parser_messages).

#include <cstdint>

enum class ParseError : std::uint8_t {
  None = 0,
  StackOverflow = 1,       // the stack of 15 entries is full
  TextTooLong = 2,         // more than 65,534 characters
  ExpectedExpression = 3,  // an operand was expected
  ExpectedOperator = 4,    // top level: an operator or the end
  ExpectedOpenParen = 5,   // a function name without "("
  ExpectedCloseParen = 6,  // inside parentheses: an operator or ")"
  BadNumber = 7,           // a malformed number, such as "2E+"; no message
};
