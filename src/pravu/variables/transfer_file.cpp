#include "variables/transfer_file.h"

#include <string_view>

namespace pravu {
namespace {

constexpr std::size_t kVariableSize = 402;
constexpr std::size_t kConceptSize = 200;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kRecordSize = kVariableSize + kConceptSize + kLineEnd.size();
constexpr char kCommentMark = '!';

bool IsTruncated(const std::string& bytes) { return bytes.size() % kRecordSize != 0; }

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
    if (bytes[start] != kCommentMark) contents.variables.push_back(bytes.substr(start, kVariableSize));
  }
  return contents;
}

}  // namespace pravu
