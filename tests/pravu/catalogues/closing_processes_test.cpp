#include "support/window_test.h"

namespace pravu {
namespace {

using namespace std::string_literals;

class ClosingProcesses : public WindowTest {
 protected:
  ClosingProcesses() {
    db.Run(R"(
      INSERT INTO PLT (CODIGO, DESCRIPCION, TIPO) VALUES
        ('CIERRE01', 'Cierre de periodo', 'Politica'), ('CARTA', 'Carta', 'Documento');
      INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD, ESTADO, REVERSAR) VALUES
        ('A', 'Vacaciones', 2, 0, '1'), ('B', 'Acumulados', 3, 1, ''), ('C', 'Saldos', 1, 7, 'x'))");
  }
};

TEST_F(ClosingProcesses, EachTabHasItsOrderAndItsLocator) {
  user.Open("PVU:BRWPCI");
  user.Type("?PCI:PRIORIDAD", "3");
  EXPECT_THAT(user.Cells(0), ElementsAre("C", "A", "B"));
  EXPECT_THAT(user.Highlighted(), StartsWith("B|"));
  user.OpenTab("Por Descripcion");
  EXPECT_THAT(user.Cells(0), ElementsAre("B", "C", "A"));
}

TEST_F(ClosingProcesses, EachSwitchInvertsItsFlagInEveryRow) {
  user.Open("PVU:BRWPCI");
  user.Press("Inactivar");
  user.Press("Reversar");
  EXPECT_THAT(user.Rows(), ElementsAre("A|Vacaciones|2|1|0", "B|Acumulados|3|0|1", "C|Saldos|1|1|1"));
}

TEST_F(ClosingProcesses, AFailedWriteIsReportedAndDoesNotStopThePass) {
  db.Refuse("UPDATE", "PCI", "NEW.PROCESO = 'A'");
  user.Open("PVU:BRWPCI");
  user.Press("Inactivar");
  user.Answer("quedaron como estaban: A.");
  EXPECT_THAT(user.Cells(3), ElementsAre("0", "0", "1"));
}

TEST_F(ClosingProcesses, AUserWhoMayOnlyViewCannotSwitch) {
  Grant("PVU:BrwPCI", "V");
  user.Open("PVU:BRWPCI");
  EXPECT_FALSE(user.CanUse("Inactivar") || user.CanUse("Reversar"));
}

TEST_F(ClosingProcesses, AReversalThatAnotherClerkSwitchedIsToldAsItsCheckBoxReads) {
  db.Run(
      "INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD, ESTADO, REVERSAR) VALUES ('CIERRE01', 'Mensual', 5, 0, '')");
  user.Open("PVU:BRWPCI");
  user.Highlight("Mensual");
  user.Keys("Return");
  User other(User::Thread::Own);
  other.Open("PVU:BRWPCI");
  other.Press("Reversar");
  user.Type("?PCI:PRIORIDAD", "4");
  user.Press("Aceptar");
  user.Answer("Ahora tiene:\nReversar Cierre: Sí\nLo que");
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT PRIORIDAD, REVERSAR FROM PCI WHERE PROCESO = 'CIERRE01'"), ElementsAre("4|1"));
}

TEST_F(ClosingProcesses, ThePolicyFillsOnlyABlankDescription) {
  user.Open("PVU:FRMPCI", Request::Insert);
  user.Write("NOHAY\t\t");
  EXPECT_THAT(user.Cells(0), ElementsAre("CIERRE01"));
  user.Choose("CIERRE01");
  EXPECT_EQ(user.Value("?PCI:DESCRIPCION"), "Cierre de periodo");
  user.Type("?PCI:PROCESO", "CARTA");
  EXPECT_EQ(user.Value("?PCI:DESCRIPCION"), "Cierre de periodo");
}

TEST_F(ClosingProcesses, ALongCodeIsCheckedByItsStartAndAuditedWhole) {
  SwitchAuditOn("PCI");
  user.Open("PVU:FRMPCI", Request::Insert);
  user.Type("?PCI:PROCESO", "CIERRE01-BIS");
  user.Type("?PCI:PRIORIDAD", "9");
  user.Press("?PCI:ESTADO");
  user.Press("?PCI:REVERSAR");
  user.Press("Aceptar");
  const auto entries = AuditEntries();
  ASSERT_THAT(entries, SizeIs(2));
  const Image& image = entries[1].image;
  EXPECT_EQ(image.substr(0, 19), "CIERRE01-BIS\0Cierre"s);
  EXPECT_EQ(image.substr(44, 4), "\x09\0\1\0"s);
  EXPECT_EQ(image.substr(1049, 2), "1\0"s);
  EXPECT_EQ(image.substr(1071, 2), "\0 "s);
}

}  // namespace
}  // namespace pravu
