/*
 * Works through the browse and form of the closing processes (PCI): their order, the two switches
 * that invert a flag in the whole list, and what is stored or audited when one is edited. The
 * fixture stores three processes with unlike flags, and the switches are also tried against a
 * refused write, another program's lock and a user who may only view. The lock test runs a second
 * process and keeps step with it through two files.
 */
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/painted_status.h"
#include "support/window_test.h"

namespace pravu {
namespace {

using namespace std::string_literals;
using testing::EndsWith;

class ClosingProcesses : public WindowTest {
 protected:
  ClosingProcesses() {
    // The flags cover on, off and odd values: ESTADO is 0, 1 and 7, and REVERSAR is 1, blank and
    // x.
    db.Run(R"(
      INSERT INTO PLT (CODIGO, DESCRIPCION, TIPO) VALUES
        ('CIERRE01', 'Cierre de periodo', 'Politica'), ('CARTA', 'Carta', 'Documento');
      INSERT INTO PCI (PROCESO, DESCRIPCION, PRIORIDAD, ESTADO, REVERSAR) VALUES
        ('A', 'Vacaciones', 2, 0, '1'), ('B', 'Acumulados', 3, 1, ''), ('C', 'Saldos', 1, 7, 'x'))");
  }
};

TEST_F(ClosingProcesses, EachTabHasItsOrderAndItsLocator) {
  user.Open("PVU:BRWPCI");
  // The locator moves the highlight to priority 3 without filtering the list.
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
  // Only 1 counts as on. ESTADO 7 and REVERSAR x or blank are taken as off and become 1, while 1
  // becomes 0.
  EXPECT_THAT(user.Rows(), ElementsAre("A|Vacaciones|2|1|0", "B|Acumulados|3|0|1", "C|Saldos|1|1|1"));
}

TEST_F(ClosingProcesses, AFailedWriteIsReportedAndDoesNotStopThePass) {
  db.Refuse("UPDATE", "PCI", "NEW.PROCESO = 'A'");
  user.Open("PVU:BRWPCI");
  user.Press("Inactivar");
  user.Answer("quedaron como estaban: A.");
  // A keeps its 0, and the rows after it are still switched, B from 1 to 0 and C from 7 to 1.
  EXPECT_THAT(user.Cells(3), ElementsAre("0", "0", "1"));
}

// Another program holds every row until it is told to let go.
TEST_F(ClosingProcesses, ASwitchUnderAnotherProgramsLockWaitsOnceForAllItsRows) {
  for (const char* button : {"Inactivar", "Reversar"}) {
    SCOPED_TRACE(button);
    const std::filesystem::path folder = testing::TempDir();
    const std::filesystem::path held = folder / ("bloqueo" + std::to_string(getpid()));
    const std::filesystem::path released = folder / ("suelto" + std::to_string(getpid()));
    // Both rounds use the same names, as the process is the same. A file left from the first round
    // would let the second go on before the rows are locked.
    std::filesystem::remove(held);
    std::filesystem::remove(released);
    const pid_t other = db.Fork([&] {
      storage::Transaction transaction;
      storage::Execute("SELECT * FROM PCI FOR UPDATE");
      // Written after the lock is taken, so whoever sees the file knows that the rows are held.
      std::ofstream(held).close();
      // Gives up after 600 waits of 50 ms, about 30 seconds, so a failed test does not leave the
      // lock behind.
      for (int waited = 0; !std::filesystem::exists(released) && waited < 600; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      transaction.Commit();
    });
    while (!std::filesystem::exists(held)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    user.Open("PVU:BRWPCI");
    // Must exist before the button is pressed, to collect the texts painted during the wait.
    const PaintedStatus painted;
    const auto started = std::chrono::steady_clock::now();
    user.Press(button);
    user.Answer("Estos procesos quedaron como estaban: C, A, B.");
    const auto took = std::chrono::steady_clock::now() - started;
    // The lock is let go after the answer, so the measured time was spent wholly under it. Three
    // waits, one for each row, would take at least 13.5 seconds.
    std::ofstream(released).close();
    EXPECT_GT(took, std::chrono::milliseconds(4500));
    EXPECT_LT(took, std::chrono::milliseconds(7500)) << "as long as one wait, not one for each row";
    std::vector<std::string> waits;
    std::ranges::copy_if(painted.Texts(), std::back_inserter(waits),
                         [](const std::string& text) { return text.starts_with("Esperando"); });
    EXPECT_THAT(waits, ElementsAre(EndsWith(" 1 s"), EndsWith(" 2 s"), EndsWith(" 3 s")));
    EXPECT_THAT(user.Rows(), ElementsAre("A|Vacaciones|2|0|1", "B|Acumulados|3|1|", "C|Saldos|1|7|x"));
    int status = -1;
    // Collects the other process and makes sure that it ended well before the next round starts
    // another.
    waitpid(other, &status, 0);
    EXPECT_EQ(status, 0);
    user.CloseEverything();
  }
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
  // Switches the blank REVERSAR of the row that the first user has open to 1.
  other.Press("Reversar");
  user.Type("?PCI:PRIORIDAD", "4");
  user.Press("Aceptar");
  user.Answer("Ahora tiene:\nReversar Cierre: Sí\nLo que");
  // The second press saves the new priority and keeps the other user's flag.
  user.Press("Aceptar");
  EXPECT_THAT(db.Rows("SELECT PRIORIDAD, REVERSAR FROM PCI WHERE PROCESO = 'CIERRE01'"), ElementsAre("4|1"));
}

TEST_F(ClosingProcesses, ThePolicyFillsOnlyABlankDescription) {
  user.Open("PVU:FRMPCI", Request::Insert);
  user.Write("NOHAY\t\t");
  // The unknown code opens a list of policies, without CARTA, which is a Documento.
  EXPECT_THAT(user.Cells(0), ElementsAre("CIERRE01"));
  user.Choose("CIERRE01");
  EXPECT_EQ(user.Value("?PCI:DESCRIPCION"), "Cierre de periodo");
  // CARTA has a description of its own, but the field is no longer blank.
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
  // Stops the test here if the second entry is missing, as it is read by index below.
  ASSERT_THAT(entries, SizeIs(2));
  const Image& image = entries[1].image;
  // The s suffix keeps the zero bytes inside the literal. The code takes 12 characters and a zero,
  // so the description starts at byte 13; it came from CIERRE01, the start of the typed code.
  EXPECT_EQ(image.substr(0, 19), "CIERRE01-BIS\0Cierre"s);
  // Priority 9 and ESTADO 1, two bytes each with the low byte first.
  EXPECT_EQ(image.substr(44, 4), "\x09\0\1\0"s);
  EXPECT_EQ(image.substr(1049, 2), "1\0"s);
  EXPECT_EQ(image.substr(1071, 2), "\0 "s);
}

}  // namespace
}  // namespace pravu
