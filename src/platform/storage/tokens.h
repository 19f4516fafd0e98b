#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pravu::storage {

struct Token {
  enum class Kind { Word, QuotedName, Literal, Symbol };

  Kind kind = Kind::Symbol;
  // As written, quotes included.
  std::string_view text;
  // Blanks or a comment come before it.
  bool spaced = false;

  // A keyword, in any case, or a symbol.
  bool Is(std::string_view word) const;
  bool IsName() const { return kind == Kind::Word || kind == Kind::QuotedName; }
  // Without its quotes.
  std::string Name() const;
};

// The tokens point into `sql`. Throws DatabaseError when a quote or a comment is never closed.
std::vector<Token> Tokenize(std::string_view sql);
// The statements between the ";", without the empty ones. A trigger's body stays in one piece.
std::vector<std::span<const Token>> SplitStatements(std::span<const Token> script);
std::vector<std::string_view> SplitScript(std::string_view script);
// As both engines fold a name, and as their LOWER does: only A to Z change.
std::string FoldName(std::string_view name);

}  // namespace pravu::storage
