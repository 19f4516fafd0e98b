#include <QTextStream>
#include <QXmlStreamWriter>

#include "quira/export/writers.h"
#include "runtime/text.h"
#include "windows/qt/look.h"

namespace pravu::exporting {
namespace {

using qt::ToQt;

// Qt's text documents read this page too, so it keeps to the styles that they know.
constexpr const char* kPageStyle =
    "body { font-family: sans-serif }\n"
    "table { border-collapse: collapse }\n"
    "th, td { border: 1px solid #999999; padding: 2px }\n"
    "th { background-color: #e6e6e6 }\n"
    "td { white-space: pre-wrap }\n";

QString Escaped(std::string_view text) {
  return ToQt(text).toHtmlEscaped().replace("\r\n", "\n").replace('\r', '\n').replace('\n', "<br/>");
}

std::string Quoted(const std::string& text, const std::string& separator) {
  const bool plain = text.find_first_of("\"\r\n" + separator) == std::string::npos && !text.starts_with(' ');
  return plain ? text : '"' + Replace(text, "\"", "\"\"") + '"';
}

}  // namespace

void WriteHtml(const Job& job, QIODevice& file) {
  QTextStream page(&file);
  page << "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escaped(job.title)
       << "</title>\n<style>\n"
       << kPageStyle << "</style>\n</head>\n<body>\n<h2>" << Escaped(job.title) << "</h2>\n<table>\n<thead><tr>";
  for (const ListColumn& column : job.columns) page << "<th>" << Escaped(column.header) << "</th>";
  page << "</tr></thead>\n<tbody>\n";
  job.for_each([&] {
    page << "<tr>";
    for (const ListColumn& column : job.columns) {
      page << (column.right_aligned ? "<td align=\"right\">" : "<td>") << Escaped(CellText(column)) << "</td>";
    }
    page << "</tr>\n";
  });
  page << "</tbody>\n</table>\n</body>\n</html>\n";
}

void WriteDelimited(const Job& job, QIODevice& file) {
  QTextStream text(&file);
  text.setGenerateByteOrderMark(true);
  const auto write_line = [&](const auto& text_of) {
    std::vector<std::string> cells;
    for (const ListColumn& column : job.columns) cells.push_back(Quoted(text_of(column), job.separator));
    text << ToQt(Join(cells, job.separator)) << "\r\n";
  };
  write_line([](const ListColumn& column) { return column.header; });
  job.for_each([&] { write_line(CellText); });
}

void WriteXml(const Job& job, QIODevice& file) {
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("lista");
  xml.writeAttribute("titulo", ToQt(job.title));
  job.for_each([&] {
    xml.writeStartElement("fila");
    for (const ListColumn& column : job.columns) {
      xml.writeStartElement("campo");
      xml.writeAttribute("nombre", ToQt(column.header));
      xml.writeCharacters(ToQt(CellText(column)));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  });
  xml.writeEndDocument();
}

}  // namespace pravu::exporting
