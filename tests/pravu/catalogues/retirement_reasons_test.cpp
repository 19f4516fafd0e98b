/*
 * Adds one reason through the catalogue's windows with auditing on, then checks the listed row and
 * the two audited images.
 */
#include "support/window_test.h"

namespace pravu {
namespace {

using RetirementReasons = WindowTest;

TEST_F(RetirementReasons, ANewReasonIsListedAndAudited) {
  SwitchAuditOn("MTR");
  user.Open("PVU:BRWMTR");
  user.Press("Insertar");
  user.Type("?MTR:MOT_RETIRO", "RV");
  user.Type("?MTR:MOTIVO", "Renuncia");
  user.Type("?MTR:MOTIVOADICIONAL", "Voluntaria");
  user.Press("Aceptar");
  EXPECT_THAT(user.Rows(), ElementsAre("RV|Renuncia|Voluntaria"));

  Image written(206, '\0');
  // Each text overwrites zero bytes at its fixed offset, and blanks pad the 206-byte record to
  // 1500.
  written.replace(0, 2, "RV").replace(3, 8, "Renuncia").replace(104, 10, "Voluntaria").resize(1500, ' ');
  const auto entries = AuditEntries();
  ASSERT_THAT(entries, SizeIs(2));
  EXPECT_EQ(entries[0].image, Image(1500, ' '));
  EXPECT_EQ(entries[1].image, written);
}

}  // namespace
}  // namespace pravu
