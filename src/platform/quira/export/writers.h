#pragma once

#include <QIODevice>
#include <stdexcept>
#include <string>

#include "quira/export.h"

namespace pravu::exporting {

// what() is a sentence for the user.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Job : ExportedList {
  std::string separator;
};

// As the list shows it, but whole and with its line breaks.
inline std::string CellText(const ListColumn& column) { return column.picture.Format(*column.field); }

// These leave a failure of `file` for its owner to find.
void WriteHtml(const Job& job, QIODevice& file);
void WriteSpreadsheet(const Job& job, QIODevice& file);
void WriteDocument(const Job& job, QIODevice& file);
void WriteDelimited(const Job& job, QIODevice& file);
void WriteXml(const Job& job, QIODevice& file);

// Through the print dialog, which proposes `name` for a PDF. False when the user cancels it.
bool Print(const Job& job, const std::string& name);

}  // namespace pravu::exporting
