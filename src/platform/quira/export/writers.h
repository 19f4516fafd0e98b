#pragma once

#include <QByteArray>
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

// The contents of each kind of file.
QByteArray ToHtml(const Job& job);
QByteArray ToSpreadsheet(const Job& job);
QByteArray ToDocument(const Job& job);
QByteArray ToDelimited(const Job& job);
QByteArray ToXml(const Job& job);

// Through the print dialog, which proposes `name` for a PDF. False when the user cancels it.
bool Print(const Job& job, const std::string& name);

}  // namespace pravu::exporting
