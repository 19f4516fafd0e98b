/*
 * Tests the schedule form and the two browses that list schedules. Most tests type into the form
 * and read back its entries, the table or the audit image; the last one selects a row and reads
 * the HOR buffer, through which a lookup hands its choice to the caller.
 */
#include "support/window_test.h"
#include "vanto/tables/catalogues.h"

namespace pravu {
namespace {

using namespace std::string_literals;

using Schedules = WindowTest;

TEST_F(Schedules, RangeTimesFollowTheRealOnesOnlyWhileEmpty) {
  user.Open("PVU:FRMHOR", Request::Insert);
  user.Type("?HOR:H_FIN", "18.00");
  user.Type("?HOR:H_FIN_TIME_TIME", "17.00");
  EXPECT_EQ(user.Value("?HOR:H_FIN"), "18.00");

  // The first time fills the empty range start, the second finds it filled and leaves it at 07.00.
  // Clearing it lets 08.30 through.
  user.Type("?HOR:H_INI_TIME_TIME", "07.00");
  user.Type("?HOR:H_INI_TIME_TIME", "08.00");
  EXPECT_EQ(user.Value("?HOR:H_INI"), "07.00");
  user.Type("?HOR:H_INI", "");
  user.Type("?HOR:H_INI_TIME_TIME", "08.30");
  EXPECT_EQ(user.Value("?HOR:H_INI"), "08.30");
}

TEST_F(Schedules, AnImpossibleTimeIsRefusedAtItsEntry) {
  user.Open("PVU:FRMHOR", Request::Insert);
  user.Type("?HOR:H_INI_TIME_TIME", "25.70");
  user.Press("Aceptar");
  EXPECT_EQ(user.Focused(), "?HOR:H_INI_TIME_TIME");
  // The refused text stays in the entry to be corrected.
  EXPECT_EQ(user.Value("?HOR:H_INI_TIME_TIME"), "25.70");
  EXPECT_THAT(db.Rows("SELECT HORARIO FROM HOR"), IsEmpty());
}

TEST_F(Schedules, ANewOneIsAuditedWithItsDefaultsAtTheirOffsets) {
  SwitchAuditOn("HOR");
  user.Open("PVU:FRMHOR", Request::Insert);
  user.Write("01\tDiurno\t\t07.30\n");
  const auto entries = AuditEntries();
  ASSERT_THAT(entries, SizeIs(2));
  const Image& image = entries[1].image;
  EXPECT_EQ(image.substr(0, 12), "01\0\0\0Diurno\0"s);
  // 07.30 is 7.5 * 360000 hundredths of a second, plus one.
  EXPECT_EQ(image.substr(36, 8), "\xE1\x32\x29\0\0\0\0\0"s);  // 2700001, and no end
  // The typed time is here again as parts, minute 0x1E (30) and hour 7.
  EXPECT_EQ(image.substr(44, 16), "\1\1\x6C\7\0\0\x1E\7\1\1\x6C\7\0\0\0\0"s);
  EXPECT_EQ(image.substr(60, 5), "\x0A\0\0\0 "s);
}

TEST_F(Schedules, ATimeTypedIntoARowStoredWithoutDatesIsKept) {
  db.Run("INSERT INTO HOR (HORARIO) VALUES ('01')");
  user.Open("PVU:BRWHOR");
  EXPECT_EQ(user.Focused(), "?HOR:HORARIO");
  user.Press("Cambiar");
  user.Type("?HOR:H_FIN_TIME_TIME", "17.00");
  user.Press("Aceptar");
  // The time must survive although the row has no date to attach it to.
  EXPECT_THAT(user.Rows(), ElementsAre("01|||17:00"));
  user.Press("Cambiar");
  EXPECT_EQ(user.Value("?HOR:H_FIN_TIME_TIME"), "17.00");
}

TEST_F(Schedules, BothBrowsesAreLookupsThatSelfServiceLimits) {
  db.Run("INSERT INTO HOR (HORARIO, DESCRIPCION) VALUES ('01', 'Diurno'), ('02', 'Nocturno')");
  AllowOnly("HORARIO", "02");
  for (const char* browse : {"PVU:BRWHOR", "PVU:BRWHOR_HCP"}) {
    user.Open(browse, Request::Select);
    EXPECT_THAT(user.Cells(0), ElementsAre("02"));
    user.Choose("02");
    EXPECT_EQ(user.Result(), Response::Completed);
    EXPECT_EQ(HOR.DESCRIPCION.AsText(), "Nocturno");
  }
}

}  // namespace
}  // namespace pravu
