#include "quira/export.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <fstream>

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
const std::vector<std::string> kCells{"0010", kAwkward, "1.25", "0020", "", "-3.00"};

// The text of each element of that name, with its line breaks, tabs and runs of blanks.
std::vector<std::string> TextsOf(const std::string& document, const char* element) {
  std::vector<std::string> texts;
  QXmlStreamReader xml(QByteArray::fromStdString(document));
  bool inside = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.name() == QLatin1String(element)) {
      inside = xml.isStartElement();
      if (inside) texts.emplace_back();
    } else if (inside && xml.isCharacters() && !xml.text().startsWith(u"\n ")) {
      texts.back() += xml.text().toString().toStdString();
    } else if (inside && xml.isStartElement() && (xml.name() == u"br" || xml.name() == u"line-break")) {
      texts.back() += '\n';
    } else if (inside && xml.isStartElement() && xml.name() == u"tab") {
      texts.back() += '\t';
    } else if (inside && xml.isStartElement() && xml.name() == u"s") {
      const QStringView count = xml.attributes().value("text:c");
      texts.back() += std::string(count.isEmpty() ? 1 : count.toUInt(), ' ');
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

class Export : public WindowTest {
 protected:
  struct Rows : Queue {
    Rows() : Queue("Q") {}
    Text CODIGO{*this, "CODIGO", 4};
    Text NOTA{*this, "NOTA", 60};
    Real FACTOR{*this, "FACTOR"};
  } Q;

  Export() {
    Q.CODIGO = "0010", Q.NOTA = kAwkward, Q.FACTOR = 1.25, Q.Add();
    Q.CODIGO = "0020", Q.NOTA = "", Q.FACTOR = -3, Q.Add();
  }

  void Open(std::string_view format) {
    const ExportedList list{.title = "Nómina <1>",
                            .columns = {{Q.CODIGO, "Código"}, {Q.NOTA, "Nota", "@s10"}, {Q.FACTOR, "Factor", "@n10.2"}},
                            .count = [this] { return Q.Count(); },
                            .for_each =
                                [this](const std::function<void()>& visit) {
                                  Q.ForEach(visit);
                                  if (fails) throw DatabaseError(Failure::Unavailable);
                                }};
    user.Start([this, list] {
      QUIRA::WINEXPEXCEL(list, {"1,2,3,", ";", "Spanish", "", "1", "", "1", "HTML|EXCEL|WORD|ASCII|XML|PRT|"},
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

  std::string Read(const char* name) const {
    std::ifstream file(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  std::string Unzip(const char* name, const char* member) const {
    QProcess unzip;
    unzip.start("unzip", {"-p", QString::fromStdString(folder / name), member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput().toStdString();
  }

  // Codes from "0030" on, ten apart.
  void AddRows(int count) {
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
    auto& dialog = dynamic_cast<QPrintDialog&>(user.Top());
    auto* printers = dialog.findChild<QComboBox*>("printers");
    printers->setCurrentIndex(printers->count() - 1);
    dialog.findChild<QLineEdit*>("filename")->setText(QString::fromStdString(folder / name));
    if (page > 0) {
      dialog.findChild<QRadioButton*>("printRange")->click();
      dialog.findChild<QSpinBox*>("to")->setValue(page);
      dialog.findChild<QSpinBox*>("from")->setValue(page);
    }
    dialog.accept();
    user.Settle();
    EXPECT_EQ(user.Result(), Response::Completed);
  }

  // Each page's text, laid out as it is printed.
  std::vector<std::string> PdfPages(const char* name) const {
    QProcess reader;
    reader.start("pdftotext", {"-layout", QString::fromStdString(folder / name), "-"});
    reader.waitForFinished();
    std::vector<std::string> pages = Split(reader.readAllStandardOutput().toStdString(), '\f');
    if (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
  }

  static std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines = Split(page, '\n');
    std::erase_if(lines, [](const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; });
    return lines;
  }

  bool fails = false;
};

TEST_F(Export, Html) {
  Save("HTML");
  const std::string page = Replace(Read("año.html"), "<meta charset=\"utf-8\">", "");
  EXPECT_THAT(TextsOf(page, "title"), ElementsAre("Nómina <1>"));
  EXPECT_THAT(TextsOf(page, "th"), ElementsAre("Código", "Nota", "Factor"));
  EXPECT_THAT(TextsOf(page, "td"), ElementsAreArray(kCells));
}

TEST_F(Export, SpreadsheetKeepsCodesAsTextAndNumbersAsNumbers) {
  Save("EXCEL");
  const std::string sheet = Unzip("año.xlsx", "xl/worksheets/sheet1.xml");
  EXPECT_THAT(TextsOf(sheet, "is"), ElementsAre("Código", "Nota", "Factor", "0010", kAwkward, "0020"));
  EXPECT_THAT(TextsOf(sheet, "v"), ElementsAre("1.25", "-3"));
}

TEST_F(Export, Document) {
  Save("WORD");
  EXPECT_EQ(Unzip("año.odt", "mimetype"), "application/vnd.oasis.opendocument.text");
  EXPECT_THAT(TextsOf(Unzip("año.odt", "content.xml"), "table-cell"),
              ElementsAre("Código", "Nota", "Factor", "0010", kAwkward, "1.25", "0020", "", "-3.00"));
}

TEST_F(Export, DelimitedText) {
  Save("ASCII");
  EXPECT_EQ(
      Read("año.csv"),
      "\uFEFFCódigo;Nota;Factor\r\n0010;\"Año \"\"1\"\" <b> & más; \n  segunda\t  línea\";1.25\r\n0020;;-3.00\r\n");
}

TEST_F(Export, Xml) {
  Save("XML");
  EXPECT_THAT(TextsOf(Read("año.xml"), "campo"), ElementsAreArray(kCells));
}

TEST_F(Export, PrintsToPdf) {
  Open("PRT");
  user.Press("Aceptar");
  user.CloseWindow();
  user.In("Exportar").Press("Aceptar");
  AcceptPrintDialog("lista.pdf");
  EXPECT_THAT(Read("lista.pdf"), StartsWith("%PDF"));
}

TEST_F(Export, APrintoutHasEveryRowInTurnWithItsLineBreaksAndTheHeaderOnEachPage) {
  AddRows(150);
  PrintToPdf("lista.pdf");
  const std::vector<std::string> pages = PdfPages("lista.pdf");
  ASSERT_THAT(pages, SizeIs(Gt(2)));
  const std::vector<std::string> first = Lines(pages[0]);
  ASSERT_THAT(first, SizeIs(Gt(5)));
  EXPECT_THAT(std::vector(first.begin(), first.begin() + 5),
              ElementsAre("Nómina <1>", MatchesRegex("Código +Nota +Factor"),
                          MatchesRegex("0010 +Año \"1\" <b> & más; +1\\.25"), MatchesRegex(" +segunda +línea"),
                          MatchesRegex("0020 +-3\\.00")));
  std::vector<std::string> codes;
  for (const std::string& page : pages) {
    const std::vector<std::string> lines = Lines(page);
    EXPECT_THAT(lines, Contains(MatchesRegex("Código +Nota +Factor")));
    for (const std::string& line : lines) {
      if (std::isdigit(line.at(0))) codes.push_back(line.substr(0, 4));
    }
  }
  std::vector<std::string> every{"0010", "0020"};
  for (int row = 3; row <= 152; ++row) every.push_back(ZeroFilled(10 * row, 4));
  EXPECT_EQ(codes, every);
}

TEST_F(Export, OnlyThePagesAskedForArePrinted) {
  AddRows(150);
  PrintToPdf("todo.pdf");
  PrintToPdf("segunda.pdf", 2);
  EXPECT_THAT(PdfPages("segunda.pdf"), ElementsAre(PdfPages("todo.pdf").at(1)));
}

TEST_F(Export, AnOlderFileIsReplacedOnlyOnRequestAndOnlyByAWholeOne) {
  std::ofstream(folder / "año.xlsx") << "anterior";
  Open("EXCEL");
  user.Press("Aceptar");
  user.Answer("¿Desea reemplazarlo?");

  fails = true;
  user.Press("Aceptar");
  user.Answer("¿Desea reemplazarlo?", "Sí");
  user.Answer("no está disponible");
  EXPECT_EQ(Read("año.xlsx"), "anterior");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

  fails = false;
  user.Press("Aceptar");
  user.Answer("¿Desea reemplazarlo?", "Sí");
  user.Answer("Se exportó");
  EXPECT_THAT(Read("año.xlsx"), StartsWith("PK"));
}

TEST_F(Export, APathThatCannotBeWrittenIsReportedAndAnotherIsChosen) {
  Open("ASCII");
  user.Type("?LOC:ARCHIVO", (folder / "no" / "hay").string());
  user.Press("Aceptar");
  user.Answer("La carpeta no existe");

  Q.Free();
  user.Press("?Browse");
  user.ChooseFile(folder / "vacía");
  user.Press("Aceptar");
  user.Answer("vacía.csv");
  EXPECT_EQ(Read("vacía.csv"), "\uFEFFCódigo;Nota;Factor\r\n");
}

TEST_F(Export, ADiskThatFillsPartWaySaysSo) {
  const SmallDisk disk(folder / "disco", "64k");
  if (!disk.IsMade()) GTEST_SKIP() << "Only root can make a small disk.";
  for (int row = 0; row < 3000; ++row) Q.CODIGO = std::to_string(row), Q.NOTA = std::string(60, 'n'), Q.Add();
  Open("ASCII");
  user.Type("?LOC:ARCHIVO", (folder / "disco" / "lista.csv").string());
  user.Press("Aceptar");
  user.Answer("No se deja escribir: el disco está lleno.");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "disco"), {}), 0);
}

}  // namespace
}  // namespace pravu
