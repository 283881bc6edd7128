#pragma once
// Reaches the parser's internals: the tokenizer token by token, and the
// driver's consistency checks that no text reaches.

#include <cstdint>
#include <string>
#include <vector>

#include "funcion_parser.h"
#include "parser_tables.h"

struct TFuncionParserProbe {
  struct Token {
    int kind;
    int length;          // TokenLen
    int position;        // Position after ReadToken
    Extended value;      // for tokValue
    std::string name;    // FuncName, for tokFunction and tokMod
  };

  // Reads the text token by token, as the driver would, up to the end, a "!",
  // a bad token or a failed number (whose TokenLen is not used: -1 here).
  static std::vector<Token> Tokens(TFuncionParser& p, const std::string& text) {
    using namespace parser_tables;
    std::vector<Token> out;
    p.Funcion = text;
    p.Text = p.Funcion.data();
    p.TextLength = static_cast<std::uint32_t>(p.Funcion.size());
    p.FPosition = 1;
    p.FErrorCode = 0;
    p.FMathError = false;
    for (;;) {
      const int kind = p.ReadToken();
      Token t{kind, p.TokenLen, p.FPosition, 0, {}};
      if (kind == tokValue) t.value = p.CurToken.Value;
      if (kind == tokFunction || kind == tokMod) {
        for (int i = 0; i < 8; ++i) {
          const char c = static_cast<char>((p.CurToken.FuncName >> (8 * i)) & 0xFF);
          if (c != '\0') t.name += c;
        }
      }
      if (p.FErrorCode != 0) t.length = -1;
      out.push_back(t);
      if (p.FErrorCode != 0 || kind == tokEnd || kind == tokErrorMark || kind == tokBad) return out;
    }
  }

  // Runs the driver on the text "1" with an entry of the given state on top.
  static void RunFromState(TFuncionParser& p, std::uint8_t state) {
    p.Funcion = std::string(1, '1');
    p.Text = p.Funcion.data();
    p.TextLength = 1;
    p.FPosition = 1;
    p.Top = p.Stack;
    p.FErrorCode = 0;
    p.Accepted = false;
    TFuncionParser::TParseEntry start{};
    p.Push(start);
    TFuncionParser::TParseEntry top{};
    top.State = state;
    p.Push(top);
    p.CurTokenKind = p.ReadToken();
    p.RunDriver();
  }

  // Runs the driver from the step that reduces by the given rule number.
  static void Reduce(TFuncionParser& p, std::uint16_t rule) {
    p.Top = p.Stack;
    TFuncionParser::TParseEntry start{};
    p.Push(start);
    p.Drive(parser_tables::ReduceStep(rule));
  }
};
