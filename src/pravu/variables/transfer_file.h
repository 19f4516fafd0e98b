#pragma once

#include <string>
#include <vector>

#include "runtime/record.h"
#include "vanto/files.h"

// The file that carries concept variables between installations; docs/transfer-file.md gives its bytes.
// Every failure is a FileError.
namespace pravu {

// One record, from the images of a CVR row and of its concept's CPT row.
std::string TransferRecord(const Image& variable, const Image& concept_row);

// The file as it will be with these records after, or in place of, those that it has.
FileReplacement PrepareTransferFile(const std::string& path, const std::string& records, bool replacing);

struct TransferContents {
  // CVR images in the file's order, without the records that are commented out or belong to no concept.
  std::vector<Image> variables;
  // The records with a text too long for the table, which cannot be stored as they are.
  std::vector<Image> overlong;
  bool is_empty = false;
  // The file ends in part of a record, which was not read.
  bool is_truncated = false;
};

TransferContents ReadTransferFile(const std::string& path);

}  // namespace pravu
