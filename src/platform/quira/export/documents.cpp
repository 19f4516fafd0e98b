/*
 * Turns a job's HTML into a QTextDocument, then either packs it as ODF bytes or prints it after a
 * print dialog. The HTML is built before the dialog opens, so the rows have been read even if the
 * user cancels.
 */
#include <QBuffer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <memory>

#include "quira/export/writers.h"
#include "windows/qt/desk.h"
#include "windows/qt/look.h"
#include "windows/qt/standard_dialogs.h"

// The outputs that are laid out in pages. Both start from the HTML one.
namespace pravu::exporting {
namespace {

constexpr std::size_t kRoomyColumns = 8;

std::unique_ptr<QTextDocument> DocumentOf(const QByteArray& page, std::size_t columns) {
  auto document = std::make_unique<QTextDocument>();
  // Set before the HTML, because a default style sheet does not change content already in the
  // document. Eight columns still get 8pt; nine get 6pt.
  document->setDefaultStyleSheet(columns > kRoomyColumns ? "th, td { font-size: 6pt; font-weight: normal }"
                                                         : "th, td { font-size: 8pt }");
  document->setHtml(QString::fromUtf8(page));
  return document;
}

}  // namespace

QByteArray ToDocument(const Job& job) {
  QBuffer packed;
  if (!QTextDocumentWriter(&packed, "odf").write(DocumentOf(ToHtml(job), job.columns.size()).get())) {
    throw Failure("No se pudo armar el documento.");
  }
  return packed.data();
}

bool Print(const Job& job, const std::string& name) {
  const QByteArray page = ToHtml(job);
  bool failed = false;
  std::unique_ptr<QPrinter> printer;
  const bool accepted = qt::RunDialog(
      [&](QWidget* parent) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(qt::ToQt(name));
        printer->setPageOrientation(QPageLayout::Landscape);
        return new QPrintDialog(printer.get(), parent);
      },
      [&](QDialog& /*dialog*/) {
        DocumentOf(page, job.columns.size())->print(printer.get());
        // Kept in a flag and thrown once the dialog has returned, so that no exception passes
        // through Qt's code.
        failed = printer->printerState() == QPrinter::Error;
      });
  // Comes before the throw, so the printer is released on the GUI thread after a failure too.
  qt::OnGuiThread([&printer] { printer.reset(); });
  if (failed) throw Failure("No se pudo imprimir.");
  return accepted;
}

}  // namespace pravu::exporting
