#pragma once
// The Spanish wording of the parser's error codes, shown after "Error! " by the
// window's message label and by surfaxo-eval.

// The text that follows "Error! " for ParseError: "" for a code without a
// message (7, a malformed number, among them).
const char* ParserErrorMessage(int code);
