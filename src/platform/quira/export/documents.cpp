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

bool IsWide(const Job& job) { return job.columns.size() > 8; }

QString PageOf(const Job& job) {
  QBuffer page;
  page.open(QIODevice::WriteOnly);
  WriteHtml(job, page);
  return QString::fromUtf8(page.data());
}

std::unique_ptr<QTextDocument> DocumentOf(const QString& page, bool small_print) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultStyleSheet(small_print ? "th, td { font-size: 6pt }" : "th, td { font-size: 8pt }");
  document->setHtml(page);
  return document;
}

}  // namespace

// The writer closes the device that it is given, which a file that is yet to be committed does not allow.
void WriteDocument(const Job& job, QIODevice& file) {
  QBuffer packed;
  if (!QTextDocumentWriter(&packed, "odf").write(DocumentOf(PageOf(job), IsWide(job)).get())) {
    throw Failure("No se pudo armar el documento.");
  }
  file.write(packed.data());
}

bool Print(const Job& job, const std::string& name) {
  const QString page = PageOf(job);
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
        DocumentOf(page, IsWide(job))->print(printer.get());
        failed = printer->printerState() == QPrinter::Error;
      });
  qt::OnGuiThread([&printer] { printer.reset(); });
  if (failed) throw Failure("No se pudo imprimir.");
  return accepted;
}

}  // namespace pravu::exporting
