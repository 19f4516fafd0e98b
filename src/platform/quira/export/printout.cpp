#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <memory>

#include "quira/export/writers.h"
#include "windows/qt/desk.h"
#include "windows/qt/look.h"
#include "windows/qt/standard_dialogs.h"

// The list on paper, or in a PDF: a table that is laid out and painted a row at a time, its header on every page.
namespace pravu::exporting {
namespace {

const QColor kRuleColour(0x99, 0x99, 0x99);
const QColor kHeaderColour(0xe6, 0xe6, 0xe6);

// The text of one cell, broken into lines of the column's width.
class CellLines {
 public:
  CellLines(const QFont& font, QPaintDevice& device, Qt::Alignment alignment)
      : layout_(std::make_unique<QTextLayout>(QString(), font, &device)) {
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
  }

  // Lines are `step` apart, so that a row can be cut between any two of them.
  int Lay(QString text, double width, double step) {
    layout_->setText(text.replace("\r\n", "\n").replace('\r', '\n').replace('\n', QChar::LineSeparator));
    layout_->beginLayout();
    int lines = 0;
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
      line.setLineWidth(width);
      line.setPosition({0, step * lines++});
    }
    layout_->endLayout();
    return std::max(lines, 1);
  }

  // Lines [first, first + count), with the first of them at `top`.
  void Paint(QPainter& painter, QPointF top, int first, int count, double step) const {
    for (int i = first; i < std::min(first + count, layout_->lineCount()); ++i) {
      layout_->lineAt(i).draw(&painter, top - QPointF(0, step * first));
    }
  }

 private:
  std::unique_ptr<QTextLayout> layout_;  // which cannot be moved
};

class Printout {
 public:
  Printout(QPrinter& printer, const Job& job)
      : job_(job),
        printer_(printer),
        area_({}, printer.pageRect(QPrinter::DevicePixel).size()),
        rule_(printer.resolution() / 144.0),
        padding_(printer.resolution() / 48.0) {
    const bool roomy = job.columns.size() <= kRoomyColumns;
    QFont font;
    font.setPointSizeF(roomy ? 8 : 6);
    QFont header_font = font;
    header_font.setBold(roomy);
    step_ = QFontMetricsF(font, &printer).height();

    double left = 0;
    for (std::size_t i = 0; const double share : ColumnShares(job.columns)) {
      const ListColumn& column = job.columns[i++];
      const Qt::Alignment alignment = column.alignment == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
      columns_.push_back({&column, left, share * area_.width(), CellLines(font, printer, alignment),
                          CellLines(header_font, printer, alignment)});
      left += share * area_.width();
    }
    for (Column& column : columns_) {
      header_lines_ =
          std::max(header_lines_, column.header.Lay(qt::ToQt(column.list->header), TextWidth(column), step_));
    }

    if (!painter_.begin(&printer)) throw Failure("No se pudo imprimir.");
    PaintTitle();
    PaintHeader();
  }

  void AddRow() {
    int lines = 0;
    for (Column& column : columns_) {
      lines = std::max(lines, column.cell.Lay(qt::ToQt(CellText(*column.list)), TextWidth(column), step_));
    }
    // A row that would fit on a page of its own starts one; a longer one is cut wherever the page ends.
    if (lines > LinesLeft() && lines <= LinesPerPage()) NewPage();
    for (int first = 0; first < lines;) {
      if (LinesLeft() < 1) NewPage();
      const int count = std::min(lines - first, std::max(LinesLeft(), 1));
      PaintRow(&Column::cell, first, count, false);
      first += count;
    }
  }

  void Finish() {
    if (!painter_.end() || printer_.printerState() == QPrinter::Error) throw Failure("No se pudo imprimir.");
  }

 private:
  struct Column {
    const ListColumn* list;
    double left;
    double width;
    CellLines cell;
    CellLines header;
  };

  double TextWidth(const Column& column) const { return std::max(column.width - 2 * padding_, 1.0); }
  double RowHeight(int lines) const { return lines * step_ + 2 * padding_; }

  int LinesLeft() const { return static_cast<int>((area_.bottom() - top_ - 2 * padding_) / step_); }
  int LinesPerPage() const {
    return static_cast<int>((area_.height() - RowHeight(header_lines_) - 2 * padding_) / step_);
  }

  // Only the pages that the user asked for are painted, but all are laid out, to break where they would.
  bool IsAsked(int page) const { return asked_.isEmpty() || asked_.contains(page); }

  void NewPage() {
    ++page_;
    if (IsAsked(page_) && std::exchange(sheet_used_, false) && !printer_.newPage()) {
      throw Failure("No se pudo imprimir.");
    }
    top_ = 0;
    PaintHeader();
  }

  void PaintTitle() {
    QFont title = painter_.font();
    title.setPointSizeF(14);
    title.setBold(true);
    painter_.setFont(title);
    const QString text = qt::ToQt(job_.title);
    const QRectF used = painter_.boundingRect(area_, Qt::TextWordWrap, text);
    if (IsAsked(page_)) {
      painter_.drawText(area_, Qt::TextWordWrap, text);
      sheet_used_ = true;
    }
    top_ = used.bottom() + step_;
  }

  void PaintHeader() { PaintRow(&Column::header, 0, header_lines_, true); }

  void PaintRow(CellLines Column::*lines, int first, int count, bool is_header) {
    const double height = RowHeight(count);
    const double top = std::exchange(top_, top_ + height);
    if (!IsAsked(page_)) return;
    sheet_used_ = true;
    painter_.setPen(QPen(kRuleColour, rule_));
    for (const Column& column : columns_) {
      const QRectF cell(column.left, top, column.width, height);
      if (is_header) painter_.fillRect(cell, kHeaderColour);
      painter_.drawRect(cell);
    }
    painter_.setPen(Qt::black);
    for (const Column& column : columns_) {
      (column.*lines).Paint(painter_, {column.left + padding_, top + padding_}, first, count, step_);
    }
  }

  const Job& job_;
  QPrinter& printer_;
  QPainter painter_;
  const QRectF area_;
  const double rule_;
  const double padding_;
  double step_ = 0;
  std::vector<Column> columns_;
  int header_lines_ = 1;
  const QPageRanges asked_ = printer_.pageRanges();
  int page_ = 1;
  bool sheet_used_ = false;  // by an asked page
  double top_ = 0;
};

}  // namespace

bool Print(const Job& job, const std::string& name) {
  std::unique_ptr<QPrinter> printer;
  const bool accepted = qt::RunDialog(
      [&](QWidget* parent) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(qt::ToQt(name));
        // The paper and the margins are the printer's own: it knows what it holds and how near its edges it prints.
        printer->setPageOrientation(PageLayout().orientation());
        return new QPrintDialog(printer.get(), parent);
      },
      [](QDialog& /*dialog*/) {});
  // The printer was made on the GUI thread, and goes there too.
  const auto forget = [&printer] { qt::OnGuiThread([&printer] { printer.reset(); }); };
  try {
    if (accepted) {
      Printout printout(*printer, job);
      job.for_each([&printout] { printout.AddRow(); });
      printout.Finish();
    }
  } catch (...) {
    forget();
    throw;
  }
  forget();
  return accepted;
}

}  // namespace pravu::exporting
