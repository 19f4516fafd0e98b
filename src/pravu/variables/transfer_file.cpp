#include "variables/transfer_file.h"

#include <algorithm>
#include <string_view>

#include "runtime/code_page.h"
#include "runtime/text.h"
#include "vanto/tables/variables.h"

namespace pravu {
namespace {

constexpr std::size_t kVariableSize = 402;
constexpr std::size_t kConceptSize = 200;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kRecordSize = kVariableSize + kConceptSize + kLineEnd.size();
constexpr char kCommentMark = '!';

bool IsTruncated(const std::string& bytes) { return bytes.size() % kRecordSize != 0; }

// A text that lacks its terminator runs to the end of its field, which is one character more than its column holds.
bool Overflows(std::string_view variable, const Field& field) {
  if (field.Kind() != Field::Type::Text) return false;
  const std::string_view bytes = field.BytesIn(variable);
  return Length(Clip(FromCodePage(bytes.substr(0, bytes.find('\0'))))) > field.Width();
}

}  // namespace

std::string TransferRecord(const Image& variable, const Image& concept_row) {
  return (variable + concept_row.substr(0, kConceptSize)).append(kLineEnd);
}

FileReplacement PrepareTransferFile(const std::string& path, const std::string& records, bool replacing) {
  const std::string kept = replacing ? "" : ReadFile(path);
  // Whatever followed a partial record could never be read back.
  if (IsTruncated(kept)) throw FileError(path, "Termina en un registro incompleto: no se le pueden agregar otros.");
  return {path, kept + records};
}

TransferContents ReadTransferFile(const std::string& path) {
  const std::string bytes = ReadFile(path);
  TransferContents contents{.is_empty = bytes.empty(), .is_truncated = IsTruncated(bytes)};
  for (std::size_t start = 0; start + kRecordSize <= bytes.size(); start += kRecordSize) {
    Image variable = bytes.substr(start, kVariableSize);
    // A concept of five characters is none of ours, so no receiver takes its record.
    if (variable.front() == kCommentMark || Overflows(variable, CVR.CONCEPTO)) continue;
    const bool fits =
        std::ranges::none_of(CVR.Fields(), [&](const Field& field) { return Overflows(variable, field); });
    (fits ? contents.variables : contents.overlong).push_back(std::move(variable));
  }
  return contents;
}

}  // namespace pravu
