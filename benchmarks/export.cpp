/*
 * Holds the export of 100,000 concepts to a spreadsheet, a document and a PDF against the least
 * work that could produce such a file: one query, and the library that writes the format. The
 * three free functions are those floors, and each test passes one to Measure with the step that
 * sets the export going. Measure prepares the dialogs off the clock, takes peak memory once for
 * each side, then races them. Each test ends by comparing the sizes of the two files, since a fast
 * export that left rows out would prove nothing.
 */
#include <xlsxwriter.h>
#include <zip.h>

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QXmlStreamWriter>

#include "harness/benchmark.h"
#include "storage/database.h"

namespace pravu {
namespace {

constexpr int kConcepts = 100'000;

// All three floors read through this query, so they differ only in how they write. Its sixteen
// columns also set the width of the printed cells.
storage::Result ListedConcepts() {
  return storage::Execute(
      "SELECT CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, POL_PERIOD, POL_FNOM, POL_DEF, POL_CONSOL, POL_RESTRIC, POL_PPTO,"
      " DSCT_PEND, MOD_PREST, ACUMULA, TIEMPO, FACTOR, DES_CORTA FROM CPT ORDER BY CONCEPTO");
}

QString CellOf(const storage::Value& value) { return QString::fromStdString(storage::TextOf(value)); }

// What each export cannot do without: reading the list's columns, and the library writing them.

void WriteSpreadsheet(const std::string& path) {
  const storage::Result concepts = ListedConcepts();
  // In this mode the library keeps only the current row in memory, so rows must be written from
  // top to bottom, as the loop does.
  lxw_workbook_options options{.constant_memory = LXW_TRUE};
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  for (lxw_row_t row = 0; row < concepts.rows.size(); ++row) {
    // Both branches advance the column, so each value keeps its place in the row.
    for (lxw_col_t column = 0; const storage::Value& value : concepts.rows[row]) {
      if (const auto* text = std::get_if<std::string>(&value)) {
        worksheet_write_string(sheet, row, column++, text->c_str(), nullptr);
      } else {
        worksheet_write_number(sheet, row, column++, storage::NumberOf(value), nullptr);
      }
    }
  }
  // Closing is what assembles the file, so it belongs to the work being timed.
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// A table of paragraphs in the zip's member that holds the content.
void WriteDocument(const std::string& path) {
  constexpr const char* kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
  constexpr const char* kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
  const storage::Result concepts = ListedConcepts();
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_EQ(zipOpenNewFileInZip(zip, "content.xml", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION),
            ZIP_OK);
  // Each row leaves memory for the zip.
  QBuffer piece;
  piece.open(QIODevice::WriteOnly);
  // Moves what the buffer holds into the open zip member and empties it. Clearing the bytes does
  // not move the write position, so it is set back to 0 for the next row.
  const auto pour = [&] {
    zipWriteInFileInZip(zip, piece.buffer().constData(), static_cast<unsigned>(piece.buffer().size()));
    piece.buffer().clear();
    piece.seek(0);
  };
  QXmlStreamWriter xml(&piece);
  xml.writeStartDocument();
  // Declared before any element is open, both namespaces land on the root element and the cells
  // need only the prefixes.
  xml.writeNamespace(kTable, "table");
  xml.writeNamespace(kText, "text");
  xml.writeStartElement(kTable, "table");
  for (const storage::Values& row : concepts.rows) {
    xml.writeStartElement(kTable, "table-row");
    for (const storage::Value& value : row) {
      xml.writeStartElement(kTable, "table-cell");
      xml.writeTextElement(kText, "p", CellOf(value));
      xml.writeEndElement();
    }
    xml.writeEndElement();
    pour();
  }
  // This closes the table element, still open here; its end tag is in the buffer until the last
  // pour.
  xml.writeEndDocument();
  pour();
  // The member has to be closed before the archive, which then writes its directory.
  ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Each value on one line of its ruled cell, a page at a time, on the printout's pages.
void PrintPdf(const std::string& path) {
  const storage::Result concepts = ListedConcepts();
  QPdfWriter pdf(QString::fromStdString(path));
  // All the lengths below derive from this: at 1200 dots an inch the rule is 1200 / 144 = 8.3 dots
  // wide and the padding 1200 / 48 = 25.
  pdf.setResolution(1200);
  pdf.setPageOrientation(QPageLayout::Landscape);
  QPainter painter(&pdf);
  QFont font;
  font.setPointSizeF(6);
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, pdf.resolution() / 144.0));  // a rule of half a point, and quicker than a hairline
  // Measured for the PDF and not for the screen, whose resolution would give other heights.
  const QFontMetricsF metrics(font, &pdf);
  // The painter's origin is the corner of the printable area, so only the size of that area is
  // taken.
  const QRectF page({}, pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
  const double padding = pdf.resolution() / 48.0;
  const double height = metrics.height() + 2 * padding;
  const double width = page.width() / static_cast<double>(concepts.columns.size());
  double top = 0;
  for (const storage::Values& row : concepts.rows) {
    // A row that would cross the bottom edge moves whole to a new page.
    if (top + height > page.height()) {
      pdf.newPage();
      top = 0;
    }
    for (double left = 0; const storage::Value& value : row) {
      painter.drawRect(QRectF(left, top, width, height));
      // Text is placed by its baseline, hence the ascent added below the padding.
      painter.drawText(QPointF(left + padding, top + padding + metrics.ascent()), CellOf(value));
      left += width;
    }
    top += height;
  }
  // Ending the painter completes the file, and must happen before the writer goes.
  ASSERT_TRUE(painter.end());
}

class Export : public Benchmark {
 protected:
  // The rows are in place before a test body starts, so no figure includes the filling.
  Export() {
    db.Run(
        "INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, POL_PERIOD, POL_DEF, DSCT_PEND, MOD_PREST, ACUMULA,"
        " TIEMPO, FACTOR, DES_CORTA) SELECT " +
        SpreadCode(kConcepts) +
        ", 'Concepto de nómina ' || N, '1', N % 100, 'SUELD', 'CESAN', 'N', 'N', 'P', 240, 1.25, 'Corto ' || N FROM " +
        Series(kConcepts));
  }

  // The export of the whole list of concepts to that file, its time against that of `floor`, and its memory.
  void Measure(std::string_view format, const std::filesystem::path& ours, const Trial& floor,
               const std::function<void()>& finish) {
    const std::string extension = ours.extension().string();
    // Everything up to the last confirmation is preparation; the clock covers `finish` alone,
    // which sets off the writing and waits for it.
    const Trial exporting = Within("PVU:BRWCPT", {"Export 100,000 concepts to " + extension, finish, [&] {
                                                    // Each round creates its file anew, so the size
                                                    // checked afterwards cannot come from an earlier
                                                    // export.
                                                    std::filesystem::remove(ours);
                                                    user.Press("?KivExportar");
                                                    user.Type("?LOC:ARCHIVO", ours.string());
                                                    user.Pick("?LOC:FORMATO", format);
                                                    if (format == "PRT") ChoosePdf(ours);
                                                  }});
    // The memory run needs its own preparation, since Compare prepares only its own rounds. The
    // floors have nothing to prepare.
    exporting.prepare();
    const double memory = PeakMemoryDuring(exporting.run);
    const double floor_memory = PeakMemoryDuring(floor.run);
    Compare(exporting, floor, 2, 3);
    // No factor is set against the floor's memory here; the bound is 300 MB outright.
    Report({"Memory during that export", memory, floor.name, floor_memory, "MB", {}, 300});
  }

  void Save() {
    user.Press("Aceptar");
    user.Answer("Se exportó");
  }

  // The dialog is left open, on the printer of PDF files, for the trial to accept.
  void ChoosePdf(const std::filesystem::path& path) {
    user.Press("Aceptar");
    // Casting to a reference throws if another window is on top, so a missing print dialog fails
    // the test at once.
    auto& dialog = dynamic_cast<QPrintDialog&>(user.Top());
    auto* printers = dialog.findChild<QComboBox*>("printers");
    // The printer of PDF files is the last entry of the list.
    printers->setCurrentIndex(printers->count() - 1);
    dialog.findChild<QLineEdit*>("filename")->setText(QString::fromStdString(path));
  }

  void Print() {
    dynamic_cast<QPrintDialog&>(user.Top()).accept();
    user.Settle();
  }
};

TEST_F(Export, EveryConceptToASpreadsheet) {
  const std::filesystem::path ours = folder / "conceptos.xlsx";
  const std::filesystem::path bare = folder / "suelo.xlsx";
  Measure("EXCEL", ours, {"query and library", [&] { WriteSpreadsheet(bare); }}, [this] { Save(); });
  // Nine tenths allows for differences in markup and compression: against a bare file of 1,000,000
  // bytes, the export must exceed 900,000.
  EXPECT_GT(std::filesystem::file_size(ours), std::filesystem::file_size(bare) * 9 / 10);
}

TEST_F(Export, EveryConceptToADocument) {
  const std::filesystem::path ours = folder / "conceptos.odt";
  const std::filesystem::path bare = folder / "suelo.zip";
  Measure("WORD", ours, {"query, XML and zip", [&] { WriteDocument(bare); }}, [this] { Save(); });
  EXPECT_GT(std::filesystem::file_size(ours), std::filesystem::file_size(bare) * 9 / 10);
}

TEST_F(Export, EveryConceptPrinted) {
  const std::filesystem::path ours = folder / "conceptos.pdf";
  const std::filesystem::path bare = folder / "suelo.pdf";
  // ChoosePdf has left the print dialog open, so this trial finishes by accepting it instead of by
  // Save.
  Measure("PRT", ours, {"query and painting", [&] { PrintPdf(bare); }}, [this] { Print(); });
  EXPECT_GT(std::filesystem::file_size(ours), std::filesystem::file_size(bare) * 9 / 10);
}

}  // namespace
}  // namespace pravu
