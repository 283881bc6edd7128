#pragma once
// The texts people read when something fails, shared by the window and
// surfaxo-eval: the Spanish wording of the parser's error codes, and an
// exception's message as the error box shows it.

#include <string>
#include <string_view>

// The text that follows "Error! " for a ParseError code: "" for one without a
// message (7, a malformed number, among them).
const char* ParserErrorMessage(int code);

// The error line for ParseError: "Error! " and its message, as the window's
// message label shows it.
std::string ParserErrorLine(int code);

// An exception's message as the error box shows it: a full stop is added
// when it does not end in one ("Floating point overflow.").
std::string WithFullStop(std::string_view message);
