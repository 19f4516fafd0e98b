#include "storage/translator.h"

#include <span>

#include "runtime/text.h"
#include "storage/error.h"
#include "storage/tokens.h"

namespace pravu::storage {
namespace {

// Each rule looks at the tokens as they were written and changes what is put out for them.
class Translator {
 public:
  Translator(std::span<const Token> statement, const Syntax& syntax) : syntax_(syntax), tokens_(statement) {
    output_.reserve(tokens_.size());
    for (const Token& token : tokens_) {
      // Names are created folded, and quoting one must not make its case matter.
      output_.emplace_back(token.kind == Token::Kind::QuotedName ? FoldName(token.text) : token.text);
    }
  }

  Translation Run() {
    for (std::size_t at = 0; at < tokens_.size(); ++at) {
      if (At(at).IsName() && At(at + 1).Is("..")) ReachDatabase(at);
      if (At(at).Is("INTO")) UnqualifyInserted(at + 1);
      if (At(at).Is("SET")) UnqualifyAssigned(at + 1);
      if (At(at).Is("LIKE") && !syntax_.plain_like) MakeLikePlain(at);
      if (At(at).Is("FOR") && At(at + 1).Is("UPDATE") && !syntax_.locks_rows) DropPair(at);
      if (At(at).Is("COLLATE") && At(at + 1).Is("NOCASE") && !syntax_.ignoring_case.empty()) IgnoreCase(at);
      if (At(at).kind == Token::Kind::Literal && syntax_.text) RequoteText(at);
    }
    return Assemble();
  }

 private:
  Token At(std::size_t at) const { return at < tokens_.size() ? tokens_[at] : Token{}; }

  void DropPair(std::size_t at) { output_[at] = output_[at + 1] = ""; }

  // The position after one token, or after the whole parenthesis that it opens.
  std::size_t Skip(std::size_t at) const {
    for (int depth = 0; at < tokens_.size();) {
      depth += At(at).Is("(") - At(at).Is(")");
      ++at;
      if (depth <= 0) break;
    }
    return at;
  }

  // The position after a name with all its qualifiers.
  std::size_t SkipQualified(std::size_t at) const {
    while (At(at + 1).Is(".") || At(at + 1).Is("..")) at += 2;
    return Skip(at);
  }

  // The position after a literal, a column, a call or a parenthesis.
  std::size_t SkipOperand(std::size_t at) const {
    const std::size_t end = SkipQualified(at);
    return At(at).IsName() && At(end).Is("(") ? Skip(end) : end;
  }

  void ReachDatabase(std::size_t at) {
    reaches_out_ = true;
    if (FoldName(At(at).Name()) == "master" && At(at + 2).Is("SYSDATABASES")) {
      prefix_ = "WITH SYSDATABASES (NAME, DBID, SID) AS (" + syntax_.catalogue() + ") ";
      DropPair(at);
    } else {
      output_[at] = syntax_.qualifier(At(at).Name());
      output_[at + 1] = ".";
    }
  }

  void Unqualify(std::size_t column) {
    if (At(column).IsName() && At(column + 1).Is(".") && At(column + 2).IsName()) DropPair(column);
  }

  // INTO CPT(CPT.CONCEPTO, CPT.TIPO)
  void UnqualifyInserted(std::size_t table) {
    const std::size_t list = SkipQualified(table);
    if (!At(list).Is("(") || At(list + 1).Is("SELECT")) return;
    for (std::size_t at = list, end = Skip(list); at < end; ++at) Unqualify(at);
  }

  // SET CVR.DATO = ..., CVR.REGLA = ...
  void UnqualifyAssigned(std::size_t first) {
    for (std::size_t at = first; at < tokens_.size() && !At(at).Is("RETURNING"); at = Skip(at)) {
      if ((at == first || At(at - 1).Is(",")) && At(at + 3).Is("=")) Unqualify(at);
    }
  }

  void IgnoreCase(std::size_t collate) {
    DropPair(collate);
    output_[collate] = syntax_.ignoring_case;
  }

  // Only a plain quoted text that holds a backslash reads otherwise under some setting; one that a letter leads,
  // such as E'', is left as it stands.
  void RequoteText(std::size_t literal) {
    const Token token = At(literal);
    const bool prefixed =
        literal > 0 && !token.spaced && At(literal - 1).kind == Token::Kind::Word && At(literal - 1).text.size() == 1;
    if (prefixed || !token.text.starts_with('\'') || token.text.find('\\') == std::string_view::npos) return;
    output_[literal] = syntax_.text(Replace(token.text.substr(1, token.text.size() - 2), "''", "'"));
  }

  void MakeLikePlain(std::size_t like) {
    output_[like] = "ILIKE";
    std::size_t end = SkipOperand(like + 1);
    while (At(end).Is("||")) end = SkipOperand(end + 1);
    if (end <= tokens_.size() && !At(end).Is("ESCAPE")) no_escape_after_.push_back(end - 1);
  }

  Translation Assemble() {
    for (const std::size_t at : no_escape_after_) output_[at] += " ESCAPE '' ";
    // A statement with common tables does what its parts do, and any of them may write.
    const bool composed = At(0).Is("WITH");
    bool any_writes = false;
    for (std::size_t at = 0; composed && at < tokens_.size(); ++at) {
      const bool locks = at > 0 && At(at - 1).Is("FOR");
      any_writes |= At(at).Is("INSERT") || At(at).Is("DELETE") || (At(at).Is("UPDATE") && !locks);
    }
    Translation translation{
        .sql = prefix_,
        .writes =
            composed ? any_writes : At(0).Is("INSERT") || At(0).Is("UPDATE") || At(0).Is("DELETE") || At(0).Is("MERGE"),
        .only_reads = At(0).Is("SELECT") || (composed && !any_writes),
        .reaches_out = reaches_out_};
    translation.sql.reserve(prefix_.size() +
                            std::string_view(tokens_.front().text.begin(), tokens_.back().text.end()).size());
    for (std::size_t at = 0; at < tokens_.size(); ++at) {
      if (tokens_[at].spaced && at > 0) translation.sql += ' ';
      if (tokens_[at].Is("?")) translation.placeholders.push_back(translation.sql.size());
      translation.sql += output_[at];
    }
    return translation;
  }

  const Syntax& syntax_;
  const std::span<const Token> tokens_;
  std::vector<std::string> output_;
  std::vector<std::size_t> no_escape_after_;
  std::string prefix_;
  bool reaches_out_ = false;
};

std::span<const Token> OnlyStatement(std::span<const Token> script) {
  const std::vector<std::span<const Token>> statements = SplitStatements(script);
  if (statements.size() != 1) throw DatabaseError(Failure::Rejected, "Se esperaba una sola sentencia.");
  return statements.front();
}

}  // namespace

Translation Translate(std::string_view statement, const Syntax& syntax) {
  const std::vector<Token> tokens = Tokenize(statement);
  Translation translation = Translator(OnlyStatement(tokens), syntax).Run();
  // What passed for a trigger's body may no longer be one after the rewriting.
  if (translation.sql.find(';') != std::string::npos) OnlyStatement(Tokenize(translation.sql));
  return translation;
}

std::string WithValues(const Translation& statement, const Values& values,
                       const std::function<std::string(const Value&)>& literal) {
  std::string sql;
  std::size_t copied = 0;
  for (std::size_t at = 0; at < values.size(); ++at) {
    sql.append(statement.sql, copied, statement.placeholders.at(at) - copied);
    sql += literal(values[at]);
    copied = statement.placeholders[at] + 1;
  }
  return sql.append(statement.sql, copied);
}

}  // namespace pravu::storage
