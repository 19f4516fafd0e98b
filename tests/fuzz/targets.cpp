/*
 * Each check runs one reader on arbitrary bytes and throws through Require when a property does
 * not hold; Targets() pairs the checks with their seeds. What the readers accept is sent round
 * again: transfer records are written out and reread, pictures are typed back, and translated
 * statements are compared with their source. Parsed and Translated turn a reader's refusal into an
 * empty optional, so refusing bad input passes, while other exceptions reach the caller as
 * failures. The checks load the shared records CVR and CPT, so a check can't rely on what they
 * held before.
 */
#include "targets.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "runtime/picture.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "storage/tokens.h"
#include "storage/translator.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"
#include "variables/transfer_file.h"

namespace pravu::fuzz {
namespace {

using storage::Token;

void Require(bool kept, const char* promise) {
  if (!kept) throw std::logic_error(promise);
}

// The transfer file.

constexpr std::size_t kRecordSize = 604;

// The process id in the name keeps processes that run side by side off each other's file. The
// output stream is a temporary, closed at the end of its statement, so the bytes are on disk
// before ReadTransferFile opens the path.
TransferContents ReadAsFile(std::string_view bytes) {
  const auto path = std::filesystem::temp_directory_path() / ("pravu_fuzz_" + std::to_string(getpid()));
  std::ofstream(path, std::ios::binary) << bytes;
  TransferContents contents = ReadTransferFile(path);
  std::filesystem::remove(path);
  return contents;
}

// Expects the field to be loaded already, and overwrites it with its own text, as a trip through
// the database would.
void CheckImportedText(Field& field) {
  const std::string text = field.AsText();
  Require(text.find('\0') == std::string::npos, "the database can take the text");
  Require(Length(text) <= field.Width(), "text is read only to its width");
  field.Set(text);
  Require(field.AsText() == text, "the text comes back from the database as it went");
}

void CheckTransferFile(std::string_view input) {
  const TransferContents contents = ReadAsFile(input);
  // 605 bytes leave a remainder of 1 and must be reported as truncated; 604 bytes, or none at all,
  // must not.
  Require(contents.is_truncated == (input.size() % kRecordSize != 0), "a partial record is noticed");
  // An upper bound, not an equality: 1300 bytes hold two whole records, so the two lists together
  // may have at most two entries.
  Require(contents.variables.size() + contents.overlong.size() <= input.size() / kRecordSize,
          "only whole records are read");
  std::string rewritten;
  for (const Image& variable : contents.variables) {
    CVR.SetBytes(variable);
    for (Field& field : CVR.Fields()) CheckImportedText(field);
    // Written from the image and not from CVR, whose fields CheckImportedText has just set anew.
    rewritten += TransferRecord(variable, CPT.Bytes());
  }
  // Overlong records were not written again, so the second reading must find none, and the same
  // images in the same order.
  const TransferContents passed_on = ReadAsFile(rewritten);
  Require(passed_on.variables == contents.variables && passed_on.overlong.empty(), "what was read can be passed on");
}

// REGLA is filled to its full width, so that mutation starts at the limit of the field. Clear
// comes first, or a seed would carry what CVR held before.
std::string RecordOf(std::string_view code) {
  CVR.Clear();
  CVR.CONCEPTO = code;
  CVR.VARIABLE_ = "Año";
  CVR.REGLA = std::string(CVR.REGLA.Width(), 'r');
  return TransferRecord(CVR.Bytes(), CPT.Bytes());
}

// Pictures.

struct EveryKind : Record {
  EveryKind() : Record("LOC") {}
  Text text{*this, "TEXT", 20};
  FixedText fixed_text{*this, "FIXED_TEXT", 8};
  Path path{*this, "PATH", 12};
  Byte byte{*this, "BYTE"};
  Short short_number{*this, "SHORT"};
  Long long_number{*this, "LONG"};
  Real real{*this, "REAL"};
  Date date{*this, "DATE"};
  Time time{*this, "TIME"};
  DateTime moment{*this, "MOMENT"};
};

// Store returns something that tests true when it refuses the entry. A refusal must leave the
// bytes as they were; an accepted entry must format to a text that is accepted in turn and formats
// to itself.
void CheckEntry(const Picture& picture, Field& field, std::string_view typed) {
  // Another program may have stored anything.
  field.SetBytes(typed);
  picture.Format(field);

  const std::string before(field.Bytes());
  if (picture.Store(typed, field)) return Require(field.Bytes() == before, "a refusal leaves the field alone");
  const std::string shown = picture.Format(field);
  Require(!picture.Store(shown, field), "what an entry shows can be typed");
  Require(picture.Format(field) == shown, "typing what an entry shows changes nothing");
}

// Only std::invalid_argument counts as a refused picture. Another exception passes through and
// fails the check.
std::optional<Picture> Parsed(std::string_view picture) {
  try {
    return Picture(picture);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

// A picture, "|", and what the user types.
void CheckPicture(std::string_view input) {
  // "n08|30" splits into "n08" and "30". Without a bar, find returns npos and npos + 1 wraps to 0,
  // so the whole input serves both as picture and as typed text.
  const std::size_t bar = input.find('|');
  const std::optional<Picture> given = Parsed(input.substr(0, bar));
  const std::string_view typed = input.substr(bar + 1);
  EveryKind record;
  // Runs before the given picture is looked at, so an input with an invalid picture still tests
  // each field's own one.
  for (Field& field : record.Fields()) CheckEntry(Picture::Of(field), field, typed);
  if (!given) return;
  for (Field* field : std::initializer_list<Field*>{&record.text, &record.long_number, &record.real}) {
    // A text picture is tried on the text field alone, the other kinds on the two numbers as well.
    if (field->IsText() || given->Kind() != Picture::Type::Text) CheckEntry(*given, *field, typed);
  }
}

// The translation of statements.

std::vector<std::string> LiteralsAndValues(std::string_view statement) {
  std::vector<std::string> found;
  for (const Token& token : storage::Tokenize(statement)) {
    // The translation adds empty literals of its own.
    if ((token.kind == Token::Kind::Literal && token.text != "''") || token.Is("?")) found.emplace_back(token.text);
  }
  return found;
}

std::optional<storage::Translation> Translated(std::string_view statement, const storage::Syntax& syntax) {
  try {
    return Translate(statement, syntax);
  } catch (const DatabaseError&) {
    return std::nullopt;
  }
}

// A statement that is refused has nothing to compare. For one that is accepted, the literals and
// question marks must come out equal and in the same order.
void CheckAsStatement(std::string_view input, const storage::Syntax& syntax) {
  const auto translation = Translated(input, syntax);
  if (!translation) return;
  const std::vector<std::string> expected = LiteralsAndValues(input);
  Require(LiteralsAndValues(translation->sql) == expected, "literals and values stay as they are");
  Require(storage::SplitScript(translation->sql).size() <= 1, "one statement never becomes two");
  // Token text keeps its quotes, so the literal '?' is listed with them and is not counted: SELECT
  // '?', A WHERE B = ? has one place, not two.
  Require(std::ssize(translation->placeholders) == std::ranges::count(expected, "?"), "each value has its place");
  for (const std::size_t at : translation->placeholders) Require(translation->sql.at(at) == '?', "and that is its ?");
}

// Calls Translate directly, so a refusal fails here: quoted text has to be accepted whatever it
// holds. Dropping the qualifier in T.A is the one change allowed, and an input of ? must not add a
// second placeholder.
void CheckAsLiteral(std::string_view input, const storage::Syntax& syntax) {
  const std::string literal = storage::QuoteLiteral(input);
  const storage::Translation translation = Translate("UPDATE T SET T.A = " + literal + " WHERE B = ?", syntax);
  Require(translation.sql == "UPDATE T SET A = " + literal + " WHERE B = ?" && translation.placeholders.size() == 1,
          "no text gets out of its literal");
}

void CheckTranslation(std::string_view input) {
  for (const bool is_server : {false, true}) {
    const storage::Syntax syntax{
        .locks_rows = is_server, .plain_like = !is_server, .qualifier = storage::QuoteIdentifier, .catalogue = [] {
          return "VALUES (1, 2, 3)";
        }};
    CheckAsStatement(input, syntax);
    CheckAsLiteral(input, syntax);
  }
}

}  // namespace

const std::vector<Target>& Targets() {
  // Built at the first call, since the seeds need CVR and CPT. The order matters to libFuzzer's
  // corpus: an input's first byte modulo the size picks the target, so with three targets byte 4
  // picks the second, and a reordering would hand kept inputs to other checks.
  static const std::vector<Target> targets{
      {"TransferFile", CheckTransferFile, {RecordOf("0010"), RecordOf("!010") + RecordOf("0020")}},
      {"Pictures",
       CheckPicture,
       {"@s20|Compañía", "@n-15.4|-1234,5678", "n08|00000030", "@n30.12|9007199254740993.5", "@d6.|29.02.2024",
        "@d06.|311299", "@t1|23:59", "@t01.|0", "|2024-03-15 10:30:00.25"}},
      {"Translation",
       CheckTranslation,
       {"UPDATE CVR SET CVR.DATO = 'O''Higgins; --', CVR.REGLA = ? WHERE A LIKE '%' || f(?) || $$x$$ RETURNING *",
        R"(INSERT INTO "otra ""base"""..CPT(CPT.CONCEPTO, CPT.TIPO) SELECT '?', CPT.TIPO FROM CPT /* ? */;)",
        "SELECT 1 - 2 / 3 * 4 FROM MASTER..SYSDATABASES WHERE NAME LIKE 'a' ESCAPE '\\' FOR UPDATE -- '\n",
        "CREATE TRIGGER T AFTER INSERT ON A BEGIN DELETE FROM B; END"}},
  };
  return targets;
}

}  // namespace pravu::fuzz
