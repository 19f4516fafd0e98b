/*
 * Runs the export window on a small list in memory, once for each format, and reads the files back
 * with independent tools: an XML reader, unzip, PDF utilities and, where installed, LibreOffice.
 * The fixture holds the rows, the columns and a switch that makes reading fail; a test changes
 * these before it calls Open, which copies the columns. Save goes through to the message of
 * success, while tests of failures, overwriting and printing call Open and answer the dialogs
 * themselves. Files land in the fixture's folder under the name "año" unless a test types another.
 */
#include "quira/export.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <fstream>
#include <set>

#include "runtime/text.h"
#include "support/small_disk.h"
#include "support/window_test.h"

namespace pravu {
namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::Gt;
using testing::MatchesRegex;

// Its blanks are those that a reader of text documents folds or drops unless they are written as elements.
constexpr const char* kAwkward = "Año \"1\" <b> & más; \n  segunda\t  línea";
// The two rows of the fixture as texts, with the numbers in the form of "@n10.2": -3 becomes
// "-3.00".
const std::vector<std::string> kCells{"0010", kAwkward, "1.25", "0020", "", "-3.00"};

// The text of each element of that name, with its line breaks, tabs and runs of blanks.
std::vector<std::string> TextsOf(const std::string& document, const char* element) {
  // One text for each element, so an empty cell still counts, as "". Names are compared without
  // their prefix: "table-cell" also finds table:table-cell.
  std::vector<std::string> texts;
  QXmlStreamReader xml(QByteArray::fromStdString(document));
  bool inside = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.name() == QLatin1String(element)) {
      inside = xml.isStartElement();
      // A start tag opens a new text and the end tag stops the collecting, so text between two
      // cells goes nowhere.
      if (inside) texts.emplace_back();
    } else if (inside && xml.isCharacters() && !xml.text().startsWith(u"\n ")) {
      texts.back() += xml.text().toString().toStdString();
    } else if (inside && xml.isStartElement() && (xml.name() == u"br" || xml.name() == u"line-break")) {
      texts.back() += '\n';
    } else if (inside && xml.isStartElement() && xml.name() == u"tab") {
      texts.back() += '\t';
    } else if (inside && xml.isStartElement() && xml.name() == u"s") {
      // In an OpenDocument text, an s element stands for a run of blanks; without a count it is
      // one blank.
      const QStringView count = xml.attributes().value("text:c");
      texts.back() += std::string(count.isEmpty() ? 1 : count.toUInt(), ' ');
    }
  }
  // A document that isn't well formed fails the test here, even if the texts read so far are
  // right.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

// The word processor that a clerk opens a document in. Empty where it is not installed.
const QString kOffice = QStandardPaths::findExecutable("soffice");
constexpr const char* kNoOffice =
    "LibreOffice Writer is not installed: the package libreoffice-writer-nogui, which ./test installs.";
// In milliseconds: five minutes, as the largest document takes far longer than the 30 seconds
// QProcess waits by default.
constexpr int kOfficeTime = 300'000;

QString ToQt(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

class Export : public WindowTest {
 protected:
  struct Rows : Queue {
    Rows() : Queue("Q") {}
    Text CODIGO{*this, "CODIGO", 4};
    Text NOTA{*this, "NOTA", 60};
    Real FACTOR{*this, "FACTOR"};
    Long PRIORIDAD{*this, "PRIORIDAD"};
  } Q;

  // The second row has an empty note and a negative number, to set beside the awkward text of the
  // first.
  Export() {
    Q.CODIGO = "0010", Q.NOTA = kAwkward, Q.FACTOR = 1.25, Q.Add();
    Q.CODIGO = "0020", Q.NOTA = "", Q.FACTOR = -3, Q.Add();
  }

  void Open(std::string_view format) {
    const ExportedList list{.title = "Nómina <1>",
                            .columns = columns,
                            .count = [this] { return Q.Count(); },
                            .for_each =
                                [this](const std::function<void()>& visit) {
                                  Q.ForEach(visit);
                                  // Fails only after all rows were visited, when the export has
                                  // already had rows to write.
                                  if (fails) throw DatabaseError(Failure::Unavailable);
                                }};
    // Gives "1,2,3," for three columns.
    std::string shown;  // every column
    for (std::size_t column = 1; column <= columns.size(); ++column) shown += std::to_string(column) + ',';
    // The list and the text are captured by value, since the window uses them after this function
    // has returned. The queue is reached through `this`, so rows changed while the window is open
    // are still seen.
    user.Start([this, list, shown] {
      // The name has no extension; each format adds its own, as in "año.csv" or "año.odt".
      QUIRA::WINEXPEXCEL(list, {shown, ";", "Spanish", "", "1", "", "1", "HTML|EXCEL|WORD|ASCII|XML|PRT|"},
                         folder / "año");
    });
    user.Pick("?LOC:FORMATO", format);
  }

  void Save(std::string_view format) {
    Open(format);
    user.Press("Aceptar");
    user.Answer("Se exportó");
    EXPECT_EQ(user.Result(), Response::Completed);
  }

  // Binary, so that line ends and the byte order mark are compared as written. A file that isn't
  // there reads as an empty text.
  std::string Read(const std::filesystem::path& name) const {
    std::ifstream file(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  std::string Unzip(const char* name, const char* member) const {
    QProcess unzip;
    // The -p option sends the member to standard output, so nothing is unpacked into the folder
    // that some tests count.
    unzip.start("unzip", {"-p", QString::fromStdString(folder / name), member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput().toStdString();
  }

  // Codes from "0030" on, ten apart.
  void AddRows(int count) {
    // Starts at 3, after the fixture's two rows: AddRows(150) ends with row 152 and code "1520".
    // From row 1000 on, the codes pass four digits, so the test with the most rows compares notes.
    for (int row = 3; row < 3 + count; ++row) {
      Q.CODIGO = ZeroFilled(10 * row, 4), Q.NOTA = "Nota " + std::to_string(row), Q.FACTOR = row, Q.Add();
    }
  }

  // Through the dialog's own printer of PDF files. `page` alone, when there is one.
  void PrintToPdf(const char* name, int page = 0) {
    Open("PRT");
    user.Press("Aceptar");
    AcceptPrintDialog(name, page);
  }

  void AcceptPrintDialog(const char* name, int page = 0) {
    // The cast is to a reference, so it throws at once if another window is on top.
    auto& dialog = dynamic_cast<QPrintDialog&>(user.Top());
    auto* printers = dialog.findChild<QComboBox*>("printers");
    // The entry for printing to a PDF file is the last one in Qt's list of printers.
    printers->setCurrentIndex(printers->count() - 1);
    dialog.findChild<QLineEdit*>("filename")->setText(QString::fromStdString(folder / name));
    if (page > 0) {
      // Choosing the range comes first, then both ends get the same number, which leaves one page.
      dialog.findChild<QRadioButton*>("printRange")->click();
      dialog.findChild<QSpinBox*>("to")->setValue(page);
      dialog.findChild<QSpinBox*>("from")->setValue(page);
    }
    dialog.accept();
    // The export window has to finish its own work after the dialog closes, before its result can
    // be read.
    user.Settle();
    EXPECT_EQ(user.Result(), Response::Completed);
  }

  // The file that the word processor makes of `name` with the filter `to`, in a folder of its own. Its profile is its
  // own too, for a copy that another program already runs would take the work and leave nothing.
  std::filesystem::path Converted(const char* name, const char* extension, const char* to) const {
    QProcess office;
    office.start(kOffice,
                 {"-env:UserInstallation=" + QUrl::fromLocalFile(ToQt(folder / "perfil")).toString(), "--headless",
                  "--convert-to", to, "--outdir", ToQt(folder / "convertido"), ToQt(folder / name)});
    EXPECT_TRUE(office.waitForFinished(kOfficeTime)) << "The word processor took too long.";
    // Relative to the fixture's folder, since Read, PdfPages and PageSize put that folder in
    // front.
    return std::filesystem::path("convertido") / std::filesystem::path(name).replace_extension(extension);
  }

  // Each page's text, laid out as it is printed.
  std::vector<std::string> PdfPages(const std::filesystem::path& name) const {
    QProcess reader;
    reader.start("pdftotext", {"-layout", ToQt(folder / name), "-"});
    reader.waitForFinished();
    std::vector<std::string> pages = Split(reader.readAllStandardOutput().toStdString(), '\f');
    // pdftotext ends each page with a form feed, the last one too, so splitting leaves an empty
    // piece that isn't a page.
    if (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
  }

  // As "width x height pts (name)", to the point.
  std::string PageSize(const std::filesystem::path& name) const {
    QProcess info;
    info.start("pdfinfo", {ToQt(folder / name)});
    info.waitForFinished();
    // A line such as "Page size: 841.92 x 595.32 pts (A4)" becomes five parts: width, "x", height,
    // "pts" and the name.
    const QStringList size = QString::fromUtf8(info.readAllStandardOutput())
                                 .section("Page size:", 1)
                                 .section('\n', 0, 0)
                                 .split(' ', Qt::SkipEmptyParts);
    // Also the way out when pdfinfo printed nothing or knows no name for the size; the result is
    // then empty.
    if (size.size() < 5) return {};
    // Rounded because two programs may give one paper slightly different fractions: 841.92 and
    // 841.89 are both 842.
    const auto point = [](const QString& length) { return QString::number(std::lround(length.toDouble())); };
    return QStringList{point(size[0]), "x", point(size[2]), size.sliced(3).join(' ')}.join(' ').toStdString();
  }

  static std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines = Split(page, '\n');
    // Drops only blank lines. The others keep their leading blanks, by which a note's second line
    // is told from a new row.
    std::erase_if(lines, [](const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; });
    return lines;
  }

  // The note's picture is ten characters wide, yet the files must hold the whole text. The columns
  // refer to the fields of Q, which is declared above them and so exists first.
  std::vector<ListColumn> columns{{Q.CODIGO, "Código"}, {Q.NOTA, "Nota", "@s10"}, {Q.FACTOR, "Factor", "@n10.2"}};
  bool fails = false;
};

TEST_F(Export, Html) {
  Save("HTML");
  // The meta tag is never closed, which HTML allows but the XML reader doesn't; the rest of the
  // page has to be well formed.
  const std::string page = Replace(Read("año.html"), "<meta charset=\"utf-8\">", "");
  EXPECT_THAT(TextsOf(page, "title"), ElementsAre("Nómina <1>"));
  EXPECT_THAT(TextsOf(page, "th"), ElementsAre("Código", "Nota", "Factor"));
  EXPECT_THAT(TextsOf(page, "td"), ElementsAreArray(kCells));
}

TEST_F(Export, SpreadsheetKeepsCodesAsTextAndNumbersAsNumbers) {
  Save("EXCEL");
  const std::string sheet = Unzip("año.xlsx", "xl/worksheets/sheet1.xml");
  // The is elements hold texts and the v elements numbers. The codes are among the texts, so
  // "0010" keeps its zeros, and the empty note has no text at all.
  EXPECT_THAT(TextsOf(sheet, "is"), ElementsAre("Código", "Nota", "Factor", "0010", kAwkward, "0020"));
  // The bare number, without the column's picture: -3 and not -3.00.
  EXPECT_THAT(TextsOf(sheet, "v"), ElementsAre("1.25", "-3"));
}

// Another tool stored it beyond the field's 32 bits: a spreadsheet gets the figure as stored, not 0 nor a rounding.
TEST_F(Export, ASpreadsheetGetsANumberThatItsFieldCannotHoldAsStored) {
  Q.Free();
  Q.CODIGO = "0010", Q.PRIORIDAD.SetWhole("9223372036854775807"), Q.Add();
  Q.CODIGO = "0020", Q.PRIORIDAD = -7, Q.Add();
  columns = {{Q.CODIGO, "Código"}, {Q.PRIORIDAD, "Prioridad", "@n-6"}};
  Save("EXCEL");
  const std::string sheet = Unzip("año.xlsx", "xl/worksheets/sheet1.xml");
  EXPECT_THAT(TextsOf(sheet, "is"), ElementsAre("Código", "Prioridad", "0010", "9223372036854775807", "0020"));
  // Only the value that fits its field is a number here; the larger one is among the texts above,
  // as a spreadsheet's floating-point numbers can't hold all its digits.
  EXPECT_THAT(TextsOf(sheet, "v"), ElementsAre("-7"));
}

TEST_F(Export, Document) {
  Save("WORD");
  EXPECT_EQ(Unzip("año.odt", "mimetype"), "application/vnd.oasis.opendocument.text");
  // Unlike in the spreadsheet, numbers stand as the column's picture shows them and the empty note
  // keeps its cell.
  EXPECT_THAT(TextsOf(Unzip("año.odt", "content.xml"), "table-cell"),
              ElementsAre("Código", "Nota", "Factor", "0010", kAwkward, "1.25", "0020", "", "-3.00"));
}

// A word processor loads no more than 65,535 rows of a table, and lays out one table in a time that grows with the
// square of its rows.
TEST_F(Export, AWordProcessorShowsEveryRowOfADocumentPastItsLimitOfRows) {
  if (kOffice.isEmpty()) GTEST_SKIP() << kNoOffice;
  // One more than the 65,535 rows that fit.
  constexpr int kRows = 65'536;
  // The fixture's two rows make up the total of 65,536.
  AddRows(kRows - 2);
  Save("WORD");
  const std::vector<std::string> lines = Split(Read(Converted("año.odt", "txt", "txt:Text")), '\n');
  std::vector<std::string> notes;
  // The notes of the fixture's two rows don't begin like this, so the expected notes start at row
  // 3 as well.
  std::ranges::copy_if(lines, std::back_inserter(notes),
                       [](const std::string& line) { return line.starts_with("Nota "); });
  std::vector<std::string> every;
  for (int row = 3; row <= kRows; ++row) every.push_back("Nota " + std::to_string(row));
  // Finds the first difference, so that a failure names one row instead of printing two lists of
  // 65,534. The message below is evaluated only on failure, when `written` points at a real note.
  const auto [shown, written] = std::ranges::mismatch(notes, every);
  EXPECT_TRUE(written == every.end()) << "From \"" << *written << "\" on, the word processor shows "
                                      << (shown == notes.end() ? "nothing" : '"' + *shown + '"');
  EXPECT_EQ(notes.size(), every.size());
  EXPECT_GT(std::ranges::count(lines, "Código"), 1) << "The header is repeated where the list goes on.";
}

// The columns of the list of concepts, too many for a page held upright or for columns of equal widths.
TEST_F(Export, ADocumentIsOnThePageOfThePrintoutWithEveryHeaderWhole) {
  if (kOffice.isEmpty()) GTEST_SKIP() << kNoOffice;
  // The fields repeat because only the headers and their widths matter here.
  columns = {{Q.CODIGO, "Concepto"},
             {Q.NOTA, "Descripción"},
             {Q.CODIGO, "Tipo"},
             {Q.FACTOR, "Prioridad", "@n2"},
             {Q.CODIGO, "Períodica"},
             {Q.CODIGO, "Por fuera"},
             {Q.CODIGO, "Definitiva"},
             {Q.CODIGO, "Consolidación"},
             {Q.CODIGO, "Restricciones"},
             {Q.CODIGO, "Presupuesto"},
             {Q.CODIGO, "Deja Descuentos Pendientes"},
             {Q.CODIGO, "del Módulo de Prestaciones"},
             {Q.CODIGO, "Forma de Acumulación"},
             {Q.FACTOR, "Horas por Defecto", "@n10.2"},
             {Q.FACTOR, "Factor del Básico", "@n10.2"},
             {Q.CODIGO, "Desc Corta"}};
  Save("WORD");
  const std::filesystem::path pdf = Converted("año.odt", "pdf", "pdf");
  PrintToPdf("lista.pdf");
  // A4 on its side: the width is the longer measure.
  EXPECT_EQ(PageSize(pdf), "842 x 595 pts (A4)");
  EXPECT_EQ(PageSize(pdf), PageSize("lista.pdf"));
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_THAT(pages, SizeIs(1));
  // Headers may wrap between words but not inside one. A word such as "Restricciones" split over
  // two lines wouldn't be in this set, and ends up in `broken`.
  std::set<std::string> words;
  for (const std::string& line : Lines(pages[0])) {
    for (const std::string& word : Split(line, ' ')) words.insert(word);
  }
  std::vector<std::string> broken;
  for (const ListColumn& column : columns) {
    for (const std::string& word : Split(column.header, ' ')) {
      if (!words.contains(word)) broken.push_back(word);
    }
  }
  EXPECT_THAT(broken, IsEmpty());
  // The note's first line must fit on one line beside its code, which equal widths for sixteen
  // columns wouldn't allow.
  EXPECT_THAT(Lines(pages[0]), Contains(MatchesRegex("0010 +Año \"1\" <b> & más; .*")))
      << "The columns have the widths of the printout's, where the descriptions are wider.";
}

TEST_F(Export, DelimitedText) {
  Save("ASCII");
  // The file begins with a byte order mark and ends its rows with \r\n. The note is quoted for its
  // separator, quotes and line break: inner quotes are doubled, and the break inside stays a plain
  // \n. The empty note is left without quotes.
  EXPECT_EQ(
      Read("año.csv"),
      "\uFEFFCódigo;Nota;Factor\r\n0010;\"Año \"\"1\"\" <b> & más; \n  segunda\t  línea\";1.25\r\n0020;;-3.00\r\n");
}

// The spreadsheet that a clerk opens a .csv in: Calc, beside the word processor. Empty where it is not installed.
const bool kHasSpreadsheet =
    !kOffice.isEmpty() &&
    std::filesystem::exists(std::filesystem::path(QFileInfo(kOffice).canonicalFilePath().toStdString()).parent_path() /
                            "../share/registry/calc.xcd");

// Each cell of a spreadsheet in the flat document format: its type and its text, as "float 2" or "string x".
std::vector<std::string> SheetCells(const std::string& document) {
  std::vector<std::string> cells;
  QXmlStreamReader xml(QByteArray::fromStdString(document));
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != u"table-cell") continue;
    std::string cell = xml.attributes().value("office:value-type").toString().toStdString();
    // Replaces the type, so a text that was taken for a formula shows up as "formula" and can't
    // pass for its result.
    if (xml.attributes().hasAttribute("table:formula")) cell = "formula";
    // The text is in a child of the cell, so children are included. This call also moves the
    // reader to the cell's end.
    cells.push_back(cell + " " + xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString());
  }
  return cells;
}

// A description that another tool or a clerk began with a formula's sign reaches the spreadsheet as that text.
TEST_F(Export, ASpreadsheetReadsEveryTextOfADelimitedFileAsText) {
  Q.Free();
  // One note for each sign: =, +, - and @. The number beside them is negative to show that its
  // minus isn't treated in the same way.
  for (const char* note : {"=1+1", "+1+2", "-1+2", "@SUM(1)"}) Q.CODIGO = "0010", Q.NOTA = note, Q.FACTOR = -3, Q.Add();
  columns = {{Q.NOTA, "Nota"}, {Q.FACTOR, "Factor", "@n-10.2"}};
  Save("ASCII");
  // Each text gets an apostrophe in front, while -3.00 stays bare and so remains a number.
  EXPECT_EQ(Read("año.csv"), "\uFEFFNota;Factor\r\n'=1+1;-3.00\r\n'+1+2;-3.00\r\n'-1+2;-3.00\r\n'@SUM(1);-3.00\r\n");

  // The check of the file's bytes comes before this, so it runs even where the spreadsheet isn't
  // installed.
  if (!kHasSpreadsheet) GTEST_SKIP() << "LibreOffice Calc is not installed: the package libreoffice-calc-nogui.";
  QProcess office;
  // The filter's first two options are character codes: 59 is the semicolon that separates and 34
  // the quotation mark.
  office.start(kOffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(ToQt(folder / "perfil")).toString(),
                         "--headless", "--infilter=CSV:59,34,76,1", "--convert-to", "fods", "--outdir",
                         ToQt(folder / "convertido"), ToQt(folder / "año.csv")});
  ASSERT_TRUE(office.waitForFinished(kOfficeTime)) << "The spreadsheet took too long.";
  EXPECT_THAT(SheetCells(Read("convertido/año.fods")),
              ElementsAre("string Nota", "string Factor", "string '=1+1", "float -3", "string '+1+2", "float -3",
                          "string '-1+2", "float -3", "string '@SUM(1)", "float -3"));
}

TEST_F(Export, XmlKeepsEveryLineEnd) {
  // An XML reader turns a raw \r\n or \r into \n, so these come back intact only if each \r is
  // written as a character reference.
  Q.CODIGO = "0030", Q.NOTA = "uno\r\ndos\rtres\n", Q.FACTOR = 0, Q.Add();
  Save("XML");
  std::vector<std::string> cells = kCells;
  cells.insert(cells.end(), {"0030", "uno\r\ndos\rtres\n", "0.00"});
  EXPECT_THAT(TextsOf(Read("año.xml"), "campo"), ElementsAreArray(cells));
  EXPECT_THAT(TextsOf(Read("año.xml"), "columna"), ElementsAre("Código", "Nota", "Factor"));
}

// As the other outputs have a header and no row.
TEST_F(Export, AnEmptyListNamesItsColumnsInXml) {
  Q.Free();
  Save("XML");
  EXPECT_THAT(TextsOf(Read("año.xml"), "columna"), ElementsAre("Código", "Nota", "Factor"));
  EXPECT_THAT(TextsOf(Read("año.xml"), "fila"), IsEmpty());
}

TEST_F(Export, PrintsToPdf) {
  Open("PRT");
  user.Press("Aceptar");
  // Closes the print dialog without printing. The export window must still be open, for a second
  // "Aceptar" to bring the dialog up again.
  user.CloseWindow();
  user.In("Exportar").Press("Aceptar");
  AcceptPrintDialog("lista.pdf");
  EXPECT_THAT(Read("lista.pdf"), StartsWith("%PDF"));
}

TEST_F(Export, APrintoutHasEveryRowInTurnWithItsLineBreaksAndTheHeaderOnEachPage) {
  // With the fixture's two rows this makes 152, enough for more than two pages.
  AddRows(150);
  PrintToPdf("lista.pdf");
  const std::vector<std::string> pages = PdfPages("lista.pdf");
  ASSERT_THAT(pages, SizeIs(Gt(2)));
  const std::vector<std::string> first = Lines(pages[0]);
  ASSERT_THAT(first, SizeIs(Gt(5)));
  // Title, header, the first row over two lines because of the break in its note, then the second
  // row.
  EXPECT_THAT(std::vector(first.begin(), first.begin() + 5),
              ElementsAre("Nómina <1>", MatchesRegex("Código +Nota +Factor"),
                          MatchesRegex("0010 +Año \"1\" <b> & más; +1\\.25"), MatchesRegex(" +segunda +línea"),
                          MatchesRegex("0020 +-3\\.00")));
  std::vector<std::string> codes;
  for (const std::string& page : pages) {
    const std::vector<std::string> lines = Lines(page);
    EXPECT_THAT(lines, Contains(MatchesRegex("Código +Nota +Factor")));
    for (const std::string& line : lines) {
      // Only a row begins with a digit: headers begin with a letter and the second line of a note
      // with blanks. The first character exists, since Lines drops empty lines.
      if (std::isdigit(line.at(0))) codes.push_back(line.substr(0, 4));
    }
  }
  std::vector<std::string> every{"0010", "0020"};
  for (int row = 3; row <= 152; ++row) every.push_back(ZeroFilled(10 * row, 4));
  // Compares the order too, so a row lost, repeated or moved where a page ends is noticed.
  EXPECT_EQ(codes, every);
}

TEST_F(Export, OnlyThePagesAskedForArePrinted) {
  AddRows(150);
  PrintToPdf("todo.pdf");
  PrintToPdf("segunda.pdf", 2);
  // The single page must be the second of the whole printout, header included, and not a layout of
  // its own.
  EXPECT_THAT(PdfPages("segunda.pdf"), ElementsAre(PdfPages("todo.pdf").at(1)));
}

TEST_F(Export, AnOlderFileIsReplacedOnlyOnRequestAndOnlyByAWholeOne) {
  // Known contents, by which an untouched file is recognised later.
  std::ofstream(folder / "año.xlsx") << "anterior";
  Open("EXCEL");
  user.Press("Aceptar");
  // Answered without naming a button; the window stays open, as the next steps press "Aceptar" in
  // it again.
  user.Answer("¿Desea reemplazarlo?");

  fails = true;
  user.Press("Aceptar");
  user.Answer("¿Desea reemplazarlo?", "Sí");
  user.Answer("no está disponible");
  // Agreeing to replace the file isn't enough to lose it: the export failed, so the old contents
  // stay.
  EXPECT_EQ(Read("año.xlsx"), "anterior");
  // One entry, the old file: the failed attempt left no partial one beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

  fails = false;
  user.Press("Aceptar");
  user.Answer("¿Desea reemplazarlo?", "Sí");
  user.Answer("Se exportó");
  // A workbook is a zip archive, and those begin with "PK".
  EXPECT_THAT(Read("año.xlsx"), StartsWith("PK"));
}

TEST_F(Export, APathThatCannotBeWrittenIsReportedAndAnotherIsChosen) {
  Open("ASCII");
  user.Type("?LOC:ARCHIVO", (folder / "no" / "hay").string());
  user.Press("Aceptar");
  user.Answer("La carpeta no existe");

  // The window is already open, but it counts and reads the rows when it exports, so it now finds
  // none.
  Q.Free();
  user.Press("?Browse");
  // Chosen without an extension; the file written is "vacía.csv".
  user.ChooseFile(folder / "vacía");
  user.Press("Aceptar");
  user.Answer("vacía.csv");
  // An empty list still gives its header.
  EXPECT_EQ(Read("vacía.csv"), "\uFEFFCódigo;Nota;Factor\r\n");
}

TEST_F(Export, ADiskThatFillsPartWaySaysSo) {
  const SmallDisk disk(folder / "disco", "64k");
  if (!disk.IsMade()) GTEST_SKIP() << "Only root can make a small disk.";
  // The notes alone take 180,000 bytes, well over the 64k of the disk, so writing fails after it
  // has begun.
  for (int row = 0; row < 3000; ++row) Q.CODIGO = std::to_string(row), Q.NOTA = std::string(60, 'n'), Q.Add();
  Open("ASCII");
  user.Type("?LOC:ARCHIVO", (folder / "disco" / "lista.csv").string());
  user.Press("Aceptar");
  user.Answer("No se deja escribir: el disco está lleno.");
  // What was written before the disk filled has been removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "disco"), {}), 0);
}

}  // namespace
}  // namespace pravu
