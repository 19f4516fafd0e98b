/*
 * Writes a list as an OpenDocument text package. WriteDocument builds the zip in a working file,
 * member by member: media type, manifest, page style and content. It then copies the finished zip
 * into the caller's device. Package is both the zip and the device that the XML writers write to,
 * so rows go into the zip as they come and are not gathered in memory. Content opens the document
 * in its constructor, takes one AddRow for each row and closes it in Finish. That order has to be
 * kept, with Begin and End around each member.
 */
#include <zip.h>

#include <QDateTime>
#include <QPageLayout>
#include <QXmlStreamWriter>
#include <cmath>
#include <vector>

#include "quira/export/writers.h"
#include "windows/qt/look.h"

// The text document: an OpenDocument package, whose content is written into the zip as the rows come.
namespace pravu::exporting {
namespace {

using qt::ToQt;

constexpr const char* kMediaType = "application/vnd.oasis.opendocument.text";
constexpr const char* kFailed = "No se pudo armar el documento.";
// The width of the whole list in relative units: a share of 0.125 becomes "1250*".
constexpr int kRelativeWhole = 10'000;
// A word processor lays out a long table in a time that grows with the square of its rows, and loads no more than
// 65,535 of them. A list is written as tables of this many rows, each on a page of its own, with the header again.
constexpr int kRowsPerTable = 500;

constexpr const char* kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr const char* kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr const char* kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr const char* kFormatting = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
constexpr const char* kManifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

void Check(int status) {
  if (status != ZIP_OK) throw Failure(kFailed);
}

// A zip being written, one member at a time. Each member is a device that the XML is written into.
class Package : public QIODevice {
 public:
  explicit Package(const std::string& path) : zip_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {
    if (!zip_) throw Failure(kNoWorkingFile);
    open(WriteOnly);
  }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;
  ~Package() override {
    // Reached with the zip still open when a failure is unwinding the stack. A second exception
    // must not be thrown then, so the status is dropped.
    if (zip_) zipClose(zip_, nullptr);
  }

  bool isSequential() const override { return true; }

  // The type comes first and as it is, so that it can be recognised without unpacking.
  void Begin(const char* name, bool compressed = true) {
    const QDateTime now = QDateTime::currentDateTime();
    // minizip counts months from 0 where Qt counts from 1, so January goes in as 0. The DOS date
    // stays zero, which makes minizip take the stamp from these fields.
    const zip_fileinfo stamp{.tmz_date = {.tm_sec = static_cast<uInt>(now.time().second()),
                                          .tm_min = static_cast<uInt>(now.time().minute()),
                                          .tm_hour = static_cast<uInt>(now.time().hour()),
                                          .tm_mday = static_cast<uInt>(now.date().day()),
                                          .tm_mon = static_cast<uInt>(now.date().month() - 1),
                                          .tm_year = static_cast<uInt>(now.date().year())}};
    Check(zipOpenNewFileInZip(zip_, name, &stamp, nullptr, 0, nullptr, 0, nullptr, compressed ? Z_DEFLATED : 0,
                              compressed ? Z_DEFAULT_COMPRESSION : 0));
  }

  void End() {
    // Callers need not check each write: the first one that fails is remembered in failed_ and
    // reported here.
    if (failed_) throw Failure(kFailed);
    Check(zipCloseFileInZip(zip_));
  }

  // Closing writes the zip's directory, without which the file is no usable zip. The handle is
  // given up before the status is checked, so the destructor does not close it again when Check
  // throws.
  void Close() { Check(zipClose(std::exchange(zip_, nullptr), nullptr)); }

 protected:
  qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }

  qint64 writeData(const char* data, qint64 size) override {
    failed_ = failed_ || zipWriteInFileInZip(zip_, data, static_cast<unsigned>(size)) != ZIP_OK;
    return failed_ ? -1 : size;
  }

 private:
  zipFile zip_;
  bool failed_ = false;
};

void WriteManifest(Package& package) {
  package.Begin("META-INF/manifest.xml");
  QXmlStreamWriter xml(&package);
  xml.writeStartDocument();
  // A namespace declared before any element is open goes onto the next one, here the root.
  xml.writeNamespace(kManifest, "manifest");
  xml.writeStartElement(kManifest, "manifest");
  xml.writeAttribute(kManifest, "version", "1.2");
  // The "/" entry gives the type of the package itself and must agree with the mimetype member. A
  // further XML member in the package would need its own entry here.
  for (const auto& [path, type] :
       {std::pair{"/", kMediaType}, {"styles.xml", "text/xml"}, {"content.xml", "text/xml"}}) {
    xml.writeEmptyElement(kManifest, "file-entry");
    xml.writeAttribute(kManifest, "full-path", path);
    xml.writeAttribute(kManifest, "media-type", type);
  }
  xml.writeEndDocument();
  package.End();
}

// The decimal mark is a point whatever the locale: 297 gives "297.00mm".
QString Millimetres(double length) { return QString::number(length, 'f', 2) + "mm"; }

// The page that PageLayout gives, across.
void WritePage(Package& package) {
  const QPageLayout page = PageLayout();
  // The full rectangle already follows the orientation, so an A4 page across gives a width of
  // 297.00mm and a height of 210.00mm.
  const QSizeF size = page.fullRect(QPageLayout::Millimeter).size();
  const QMarginsF margins = page.margins(QPageLayout::Millimeter);
  package.Begin("styles.xml");
  QXmlStreamWriter xml(&package);
  xml.writeStartDocument();
  for (const auto& [uri, prefix] : {std::pair{kOffice, "office"}, {kStyle, "style"}, {kFormatting, "fo"}}) {
    xml.writeNamespace(uri, prefix);
  }
  xml.writeStartElement(kOffice, "document-styles");
  xml.writeAttribute(kOffice, "version", "1.2");
  xml.writeStartElement(kOffice, "automatic-styles");
  xml.writeStartElement(kStyle, "page-layout");
  xml.writeAttribute(kStyle, "name", "Pagina");
  xml.writeEmptyElement(kStyle, "page-layout-properties");
  xml.writeAttribute(kFormatting, "page-width", Millimetres(size.width()));
  xml.writeAttribute(kFormatting, "page-height", Millimetres(size.height()));
  xml.writeAttribute(kStyle, "print-orientation",
                     page.orientation() == QPageLayout::Landscape ? "landscape" : "portrait");
  for (const auto& [side, length] : {std::pair{"margin-top", margins.top()},
                                     {"margin-bottom", margins.bottom()},
                                     {"margin-left", margins.left()},
                                     {"margin-right", margins.right()}}) {
    xml.writeAttribute(kFormatting, side, Millimetres(length));
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeStartElement(kOffice, "master-styles");
  xml.writeEmptyElement(kStyle, "master-page");
  xml.writeAttribute(kStyle, "name", "Standard");
  // The master page finds its layout by this name, so it has to match the one given to the
  // page-layout element above.
  xml.writeAttribute(kStyle, "page-layout-name", "Pagina");
  xml.writeEndDocument();
  package.End();
}

// The body of the document. Its elements are named with the prefixes declared at its root, which is quicker than
// having each of their spaces looked up.
class Content {
 public:
  // Leaves the first table open with its header written, so a list without rows still has its
  // title and headings. The job is kept by reference and must outlive this object.
  Content(Package& package, const Job& job) : xml_(&package), job_(job) {
    xml_.writeStartDocument();
    for (const auto& [uri, prefix] :
         {std::pair{kOffice, "office"}, {kStyle, "style"}, {kText, "text"}, {kTable, "table"}, {kFormatting, "fo"}}) {
      xml_.writeNamespace(uri, prefix);
    }
    xml_.writeStartElement(kOffice, "document-content");
    xml_.writeAttribute("office:version", "1.2");
    WriteStyles();
    xml_.writeStartElement("office:body");
    xml_.writeStartElement("office:text");
    xml_.writeStartElement("text:h");
    xml_.writeAttribute("text:style-name", "Titulo");
    xml_.writeAttribute("text:outline-level", "1");
    WriteText(job.title);
    xml_.writeEndElement();
    WriteTableStart();
  }

  void AddRow() {
    // The test comes before the row is added, so 500 rows fill one table with no empty one after
    // it, and 1,200 rows make tables of 500, 500 and 200.
    if (rows_in_table_ == kRowsPerTable) {
      xml_.writeEndElement();
      WriteTableStart();
    }
    ++rows_in_table_;
    xml_.writeStartElement("table:table-row");
    for (const ListColumn& column : job_.columns) {
      WriteCell(nullptr, column.alignment == Alignment::Right ? "Derecha" : "Texto", CellText(column));
    }
    xml_.writeEndElement();
    if (xml_.hasError()) throw Failure(kFailed);
  }

  void Finish() {
    // Closes whatever is still open: the last table, the text, the body and the root.
    xml_.writeEndDocument();
    if (xml_.hasError()) throw Failure(kFailed);
  }

 private:
  struct Properties {
    const char* kind;
    std::vector<std::pair<const char*, QString>> attributes;
  };

  void WriteStyle(const QString& name, const char* family, const std::vector<Properties>& properties) {
    xml_.writeStartElement("style:style");
    xml_.writeAttribute("style:name", name);
    xml_.writeAttribute("style:family", family);
    for (const auto& [kind, attributes] : properties) {
      xml_.writeEmptyElement(kind);
      for (const auto& [attribute, value] : attributes) xml_.writeAttribute(attribute, value);
    }
    xml_.writeEndElement();
  }

  void WriteStyles() {
    // A list with more than kRoomyColumns columns drops from 8pt to 6pt, and its headings lose
    // their bold.
    const bool roomy = job_.columns.size() <= kRoomyColumns;
    const std::pair<const char*, QString> size{"fo:font-size", roomy ? "8pt" : "6pt"};
    const std::pair<const char*, QString> border{"fo:border", "0.5pt solid #999999"};
    const std::pair<const char*, QString> padding{"fo:padding", "0.05cm"};
    xml_.writeStartElement("office:automatic-styles");
    const double whole = PageLayout().paintRect(QPageLayout::Millimeter).width();
    const std::pair<const char*, QString> width{"style:width", Millimetres(whole)};
    const std::pair<const char*, QString> align{"table:align", "margins"};
    WriteStyle("Lista", "table", {{"style:table-properties", {width, align}}});
    WriteStyle("Continuacion", "table", {{"style:table-properties", {width, align, {"fo:break-before", "page"}}}});
    // A word processor that is given the shares alone makes the columns equal.
    for (std::size_t i = 0; const double share : ColumnShares(job_.columns)) {
      // With a share of 0.25 and a printable width of 250 mm, the column gets "62.50mm" and
      // "2500*".
      WriteStyle(ColumnStyle(i++), "table-column",
                 {{"style:table-column-properties",
                   {{"style:column-width", Millimetres(share * whole)},
                    {"style:rel-width", QString::number(std::lround(share * kRelativeWhole)) + "*"}}}});
    }
    WriteStyle("Cabecera", "table-cell",
               {{"style:table-cell-properties", {{"fo:background-color", "#e6e6e6"}, border, padding}}});
    WriteStyle("Celda", "table-cell", {{"style:table-cell-properties", {border, padding}}});
    WriteStyle("Titulo", "paragraph",
               {{"style:text-properties", {{"fo:font-size", "14pt"}, {"fo:font-weight", "bold"}}}});
    WriteStyle("Encabezado", "paragraph",
               {{"style:text-properties", {size, {"fo:font-weight", roomy ? "bold" : "normal"}}}});
    WriteStyle("Texto", "paragraph", {{"style:text-properties", {size}}});
    WriteStyle("Derecha", "paragraph",
               {{"style:paragraph-properties", {{"fo:text-align", "end"}}}, {"style:text-properties", {size}}});
    xml_.writeEndElement();
  }

  // Counts from 1, so column 0 is "Lista.1". WriteStyles and WriteTableStart both name columns
  // through here, which keeps them matched.
  static QString ColumnStyle(std::size_t column) { return "Lista." + QString::number(column + 1); }

  // The header row is repeated on every page. The other cells take their borders from their columns.
  void WriteTableStart() {
    xml_.writeStartElement("table:table");
    // The count goes up first, so the next line sees 1 for the first table. That one has no page
    // break and stays under the title.
    xml_.writeAttribute("table:name", "Lista" + QString::number(++tables_));
    xml_.writeAttribute("table:style-name", tables_ == 1 ? "Lista" : "Continuacion");
    rows_in_table_ = 0;
    for (std::size_t i = 0; i < job_.columns.size(); ++i) {
      xml_.writeEmptyElement("table:table-column");
      xml_.writeAttribute("table:style-name", ColumnStyle(i));
      xml_.writeAttribute("table:default-cell-style-name", "Celda");
    }
    xml_.writeStartElement("table:table-header-rows");
    xml_.writeStartElement("table:table-row");
    for (const ListColumn& column : job_.columns) WriteCell("Cabecera", "Encabezado", column.header);
    xml_.writeEndElement();
    xml_.writeEndElement();
  }

  void WriteCell(const char* style, const char* paragraph, const std::string& text) {
    xml_.writeStartElement("table:table-cell");
    // Without a style of its own the cell falls back on its column's default, Celda.
    if (style) xml_.writeAttribute("table:style-name", style);
    xml_.writeStartElement("text:p");
    xml_.writeAttribute("text:style-name", paragraph);
    WriteText(text);
    xml_.writeEndElement();
    xml_.writeEndElement();
  }

  // A reader would fold runs of blanks into one and drop them where a line begins or ends, and line ends are elements
  // of their own. Only a single blank between two other characters may stand as it is.
  void WriteText(const std::string& text) {
    // A CR LF pair is reduced first, or it would give two line breaks.
    const QString line = ToQt(text).replace("\r\n", "\n").replace('\r', '\n');
    if (!line.contains(u"  ") && !line.startsWith(' ') && !line.endsWith(' ') && !line.contains('\n') &&
        !line.contains('\t')) {
      return xml_.writeCharacters(line);
    }
    // Positions before the start and past the end count as not plain, so a blank at either edge is
    // encoded.
    const auto is_plain = [&line](qsizetype at) {
      return at >= 0 && at < line.size() && line[at] != ' ' && line[at] != '\n' && line[at] != '\t';
    };
    // Everything before plain_from has been dealt with; the characters from there up to the scan
    // position are still pending.
    qsizetype plain_from = 0;
    const auto write_plain = [&](qsizetype to) {
      if (to > plain_from) xml_.writeCharacters(line.sliced(plain_from, to - plain_from));
    };
    for (qsizetype at = 0; at < line.size();) {
      if (line[at] == '\n' || line[at] == '\t') {
        write_plain(at);
        xml_.writeEmptyElement(line[at] == '\n' ? "text:line-break" : "text:tab");
        plain_from = ++at;
      } else if (line[at] == ' ') {
        qsizetype end = at;
        while (end < line.size() && line[end] == ' ') ++end;
        // A lone blank between plain characters stays pending with the text around it. "a  b"
        // becomes a, a text:s with a count of 2, and b. The blank in " a" becomes a text:s without
        // a count, which means one.
        if (end - at > 1 || !is_plain(at - 1) || !is_plain(end)) {
          write_plain(at);
          xml_.writeEmptyElement("text:s");
          if (end - at > 1) xml_.writeAttribute("text:c", QString::number(end - at));
          plain_from = end;
        }
        at = end;
      } else {
        ++at;
      }
    }
    write_plain(line.size());
  }

  QXmlStreamWriter xml_;
  const Job& job_;
  int tables_ = 0;
  int rows_in_table_ = 0;
};

}  // namespace

void WriteDocument(const Job& job, QIODevice& file) {
  // minizip writes to a path while the caller has a device, so the zip is made in a file of its
  // own. A failure before the copy leaves the caller's device untouched.
  WorkingFile packed;
  {
    Package package(packed.Path());
    package.Begin("mimetype", false);
    package.write(kMediaType);
    package.End();
    WriteManifest(package);
    WritePage(package);

    package.Begin("content.xml");
    Content content(package, job);
    // for_each loads a row into the fields behind the columns and then calls back, which is when
    // AddRow can read them.
    job.for_each([&content] { content.AddRow(); });
    content.Finish();
    package.End();
    package.Close();
  }
  // Comes after the inner block, when the zip is closed and complete.
  packed.CopyInto(file);
}

}  // namespace pravu::exporting
