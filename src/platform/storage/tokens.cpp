/*
 * Cuts SQL text into tokens and groups them into statements, without judging the grammar. Tokenize
 * walks the text once, each time dropping a blank or comment or taking one token from the front.
 * SplitStatements cuts the token list at semicolons, and SplitScript turns those cuts back into
 * stretches of the text. Tokens, spans and stretches own nothing: they point into what the caller
 * passed, which must outlive them.
 */
#include "storage/tokens.h"

#include <algorithm>
#include <span>

#include "runtime/text.h"
#include "storage/error.h"

namespace pravu::storage {
namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsWordCharacter(char c) {
  // Bytes above 127 count as letters, so that a UTF-8 name such as año stays one word.
  return (Fold(c) >= 'a' && Fold(c) <= 'z') || (c >= '0' && c <= '9') || c == '_' || (c & 0x80) != 0;
}

// The position just after the next `closer`.
std::size_t Past(std::string_view sql, std::string_view closer, std::size_t from) {
  const std::size_t found = sql.find(closer, from);
  if (found == std::string_view::npos) {
    throw DatabaseError(Failure::Rejected, "La sentencia tiene un texto o un comentario sin cerrar.");
  }
  return found + closer.size();
}

// The length of the blank or the comment that `sql` starts with.
std::size_t GapLength(std::string_view sql) {
  if (sql.starts_with("--")) return std::min(sql.find('\n'), sql.size());
  if (sql.starts_with("/*")) return Past(sql, "*/", 2);
  return std::string_view(" \t\r\n\f").find(sql.front()) == std::string_view::npos ? 0 : 1;
}

std::string_view QuotedStart(std::string_view sql) {
  const std::string_view quote = sql.substr(0, 1);
  // A doubled quote doesn't end the text: in 'a''b' the first pass stops at 3, where another quote
  // starts, and the second at 6.
  std::size_t end = 0;
  while (sql.substr(end).starts_with(quote)) end = Past(sql, quote, end + 1);
  return sql.substr(0, end);
}

Token FirstToken(std::string_view sql) {
  if (sql.front() == '\'') return {Token::Kind::Literal, QuotedStart(sql)};
  if (sql.front() == '"') return {Token::Kind::QuotedName, QuotedStart(sql)};
  if (sql.starts_with("$$")) return {Token::Kind::Literal, sql.substr(0, Past(sql, "$$", 2))};
  if (IsWordCharacter(sql.front())) {
    return {Token::Kind::Word, {sql.begin(), std::ranges::find_if_not(sql, IsWordCharacter)}};
  }
  return {Token::Kind::Symbol, sql.substr(0, sql.starts_with("..") || sql.starts_with("||") ? 2 : 1)};
}

bool EndsInsideTriggerBody(std::span<const Token> statement) {
  const auto holds = [&](std::string_view word) {
    return std::ranges::any_of(statement, [&](const Token& token) { return token.Is(word); });
  };
  if (statement.empty() || !statement.front().Is("CREATE") || !holds("TRIGGER") || !holds("BEGIN")) return false;
  // In "BEGIN DELETE FROM t; END;" the first semicolon comes after t, so the body goes on; the
  // second comes after "; END" and closes the statement. The END of a CASE has no semicolon before
  // it.
  return !(statement.back().Is("END") && statement[statement.size() - 2].Is(";"));
}

}  // namespace

// A quoted name's text includes its quotes, so "begin" in quotes never passes for the keyword.
bool Token::Is(std::string_view word) const { return std::ranges::equal(text, word, {}, Fold, Fold); }

std::string Token::Name() const {
  return kind == Kind::QuotedName ? Replace(text.substr(1, text.size() - 2), "\"\"", "\"") : std::string(text);
}

std::vector<Token> Tokenize(std::string_view sql) {
  std::vector<Token> tokens;
  // Most tokens are short, and a statement of many values holds tens of thousands of them.
  tokens.reserve(sql.size() / 4);
  bool spaced = false;
  while (!sql.empty()) {
    const std::size_t gap = GapLength(sql);
    if (gap == 0) tokens.emplace_back(FirstToken(sql)).spaced = spaced;
    spaced = gap > 0;
    sql.remove_prefix(spaced ? gap : tokens.back().text.size());
  }
  return tokens;
}

std::vector<std::span<const Token>> SplitStatements(std::span<const Token> script) {
  std::vector<std::span<const Token>> statements;
  // Going one step past the last token closes a final statement that has no semicolon.
  for (std::size_t first = 0, at = 0; at <= script.size(); ++at) {
    const auto statement = script.subspan(first, at - first);
    if (at < script.size() && (script[at].text != ";" || EndsInsideTriggerBody(statement))) continue;
    if (!statement.empty()) statements.push_back(statement);
    first = at + 1;
  }
  return statements;
}

std::vector<std::string_view> SplitScript(std::string_view script) {
  const std::vector<Token> tokens = Tokenize(script);
  std::vector<std::string_view> statements;
  for (const std::span<const Token> statement : SplitStatements(tokens)) {
    // Comments between its tokens stay; those around it and the semicolon are left out.
    statements.emplace_back(statement.front().text.begin(), statement.back().text.end());
  }
  return statements;
}

std::string FoldName(std::string_view name) {
  std::string folded(name);
  std::ranges::transform(folded, folded.begin(), Fold);
  return folded;
}

}  // namespace pravu::storage
