#pragma once

#include <QIODevice>
#include <QPageLayout>
#include <QTemporaryFile>
#include <stdexcept>
#include <string>
#include <vector>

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

// In the outputs laid out in pages, a list of more columns has smaller letters, and headers that are not bold.
constexpr std::size_t kRoomyColumns = 8;

// The page of a document: A4 across, as a print on the usual paper. Its margins are those of the print dialog's
// printer of PDF files. A print keeps the printer's own paper, across.
inline QPageLayout PageLayout() {
  return {QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Point};
}

// The share of a page's width that each column takes: the same in every output laid out in pages.
std::vector<double> ColumnShares(const std::vector<ListColumn>& columns);

// Each kind of file, written into `file` as the rows come, so that no more than a row is held.
void WriteHtml(const Job& job, QIODevice& file);
void WriteSpreadsheet(const Job& job, QIODevice& file);
void WriteDocument(const Job& job, QIODevice& file);
void WriteDelimited(const Job& job, QIODevice& file);
void WriteXml(const Job& job, QIODevice& file);

constexpr const char* kNoWorkingFile = "No se pudo crear un archivo temporal.";

// A file for a library that writes only to a path of its own. What it holds at the end goes into the export's file.
class WorkingFile {
 public:
  WorkingFile();

  std::string Path() const;
  void CopyInto(QIODevice& file);

 private:
  QTemporaryFile file_;
};

// Through the print dialog, which proposes `name` for a PDF. Each page is printed as its rows come. False when the user
// cancels the dialog.
bool Print(const Job& job, const std::string& name);

}  // namespace pravu::exporting
