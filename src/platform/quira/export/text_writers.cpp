/*
 * Writes a job as HTML, delimited text or XML straight to a device, and works out the column
 * widths that the HTML uses. Each writer puts out the headers first, then lets job.for_each call
 * it once per row and reads the cells through the columns during that call. Nothing is kept from
 * one row to the next. The writers do not look at the results of their writes, so the caller has
 * to ask the device whether one failed.
 */
#include <QTextStream>
#include <QXmlStreamWriter>
#include <algorithm>
#include <numeric>

#include "quira/export/writers.h"
#include "runtime/text.h"
#include "windows/qt/look.h"

namespace pravu::exporting {
namespace {

using qt::ToQt;

// Lets spreadsheet programs recognise the delimited file as UTF-8.
constexpr const char* kByteOrderMark = "\uFEFF";

constexpr const char* kPageStyle =
    "body { font-family: sans-serif }\n"
    "table { border-collapse: collapse; border-style: solid; border-color: #999999 }\n"
    "th, td { border: 1px solid #999999; padding: 2px }\n"
    "th { background-color: #e6e6e6 }\n"
    "td { white-space: pre-wrap }\n";

QString Escaped(std::string_view text) {
  // Escaping comes first, or the <br/> tags would be escaped too. The \r\n pair goes before the
  // lone \r, so that it makes one break and not two.
  return ToQt(text).toHtmlEscaped().replace("\r\n", "\n").replace('\r', '\n').replace('\n', "<br/>");
}

// In characters: the header's longest word, or a typical value if that is longer.
double RoomFor(const ListColumn& column) {
  constexpr std::size_t kLongestTypical = 24;
  // A width of 30 gives 20 and one of 60 gives 40, cut to 24. With the header "Fecha de alta",
  // whose longest word has 5 characters, the first column ends with room for 22.
  std::size_t room = std::min(column.picture.Width() * 2 / 3, kLongestTypical);
  for (const std::string& word : Split(column.header, ' ')) room = std::max(room, Length(word));
  return static_cast<double>(room + 2);
}

// Quotes a text that holds a quote, a line break or any character of the separator, or that begins
// with a space. With ";" as separator, a;b becomes "a;b"; quotes inside are doubled, so 5" becomes
// "5""".
std::string Quoted(const std::string& text, const std::string& separator) {
  const bool plain = text.find_first_of("\"\r\n" + separator) == std::string::npos && !text.starts_with(' ');
  return plain ? text : '"' + Replace(text, "\"", "\"\"") + '"';
}

// A spreadsheet takes a text that begins with one of these for a formula. The apostrophe in front, which it shows,
// keeps the text a text.
std::string SafeForSpreadsheets(std::string text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) text.insert(0, "'");
  return text;
}

// A reader takes a carriage return written as it is for a line feed, and one written as a reference for itself.
void WriteKeepingReturns(QXmlStreamWriter& xml, const QString& text) {
  // "a\r\nb" goes out as "a", the reference &#13; and then "\nb". If the text ends in a return,
  // `from` equals its length and the last slice is empty.
  qsizetype from = 0;
  for (qsizetype at = text.indexOf('\r'); at >= 0; at = text.indexOf('\r', from)) {
    xml.writeCharacters(text.sliced(from, at - from));
    xml.writeEntityReference("#13");
    from = at + 1;
  }
  xml.writeCharacters(text.sliced(from));
}

}  // namespace

// Fractions of the full width that add up to 1: rooms of 22 and 8 give about 0.73 and 0.27. Each
// room is at least 2, so the total is zero only without columns, when nothing is divided.
std::vector<double> ColumnShares(const std::vector<ListColumn>& columns) {
  std::vector<double> shares(columns.size());
  std::ranges::transform(columns, shares.begin(), RoomFor);
  const double total = std::reduce(shares.begin(), shares.end());
  for (double& share : shares) share /= total;
  return shares;
}

void WriteHtml(const Job& job, QIODevice& file) {
  QTextStream page(&file);
  page << "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escaped(job.title)
       << "</title>\n<style>\n"
       << kPageStyle << "</style>\n</head>\n<body>\n<h2>" << Escaped(job.title)
       << "</h2>\n<table border=\"1\">\n<thead><tr>";
  const std::vector<double> shares = ColumnShares(job.columns);
  for (std::size_t i = 0; i < job.columns.size(); ++i) {
    page << "<th width=\"" << 100 * shares[i] << "%\">" << Escaped(job.columns[i].header) << "</th>";
  }
  page << "</tr></thead>\n<tbody>\n";
  job.for_each([&] {
    page << "<tr>";
    for (const ListColumn& column : job.columns) {
      page << (column.alignment == Alignment::Right ? "<td align=\"right\">" : "<td>") << Escaped(CellText(column))
           << "</td>";
    }
    page << "</tr>\n";
  });
  // The stream buffers its text, so a row may reach the device some time after its visit; the
  // flush sends what is left.
  page << "</tbody>\n</table>\n</body>\n</html>\n" << Qt::flush;
}

void WriteDelimited(const Job& job, QIODevice& file) {
  // Shared by the header and the rows, which differ only in where a cell's text comes from.
  const auto write_line = [&](const auto& text_of) {
    std::vector<std::string> cells;
    for (const ListColumn& column : job.columns) cells.push_back(Quoted(text_of(column), job.separator));
    const std::string line = Join(cells, job.separator).append("\r\n");
    file.write(line.data(), std::ssize(line));
  };
  file.write(kByteOrderMark);
  write_line([](const ListColumn& column) { return column.header; });
  job.for_each([&] {
    write_line([](const ListColumn& column) {
      // Only text columns get the apostrophe; in a numeric one it would turn -5 into a text. It is
      // added before Quoted runs, so it ends up inside the quotes.
      return column.picture.Kind() == Picture::Type::Text ? SafeForSpreadsheets(CellText(column)) : CellText(column);
    });
  });
}

void WriteXml(const Job& job, QIODevice& file) {
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("lista");
  xml.writeAttribute("titulo", ToQt(job.title));
  // As the other outputs' header, so that a list without rows still names its columns.
  xml.writeStartElement("columnas");
  for (const ListColumn& column : job.columns) xml.writeTextElement("columna", ToQt(column.header));
  xml.writeEndElement();
  job.for_each([&] {
    xml.writeStartElement("fila");
    for (const ListColumn& column : job.columns) {
      xml.writeStartElement("campo");
      // The header goes in an attribute, since it may hold spaces or other characters that an
      // element's name cannot.
      xml.writeAttribute("nombre", ToQt(column.header));
      WriteKeepingReturns(xml, ToQt(CellText(column)));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  });
  // Also closes "lista", which is still open here.
  xml.writeEndDocument();
}

}  // namespace pravu::exporting
