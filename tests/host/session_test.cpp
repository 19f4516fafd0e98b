/*
 * Constructs a Session on a scratch database and checks what it puts into the globals GLO and QRA:
 * group and company from the user's row in USR, the other settings from PRAVU.INI, and the
 * program's version. The row and the file have to be there before the construction, which reads
 * them.
 */
#include "host/session.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "storage/database.h"
#include "support/scratch_database.h"
#include "support/user.h"
#include "vanto/dictionary.h"
#include "vanto/globals.h"

namespace pravu {
namespace {

TEST(Session, TakesItsSettingsFromTheUsersRowAndTheIniFile) {
  const ScratchDatabase db(DictionarySchema());
  db.Run("INSERT INTO USR (USUARIO, GRUPO, COMPANIA) VALUES (" + storage::QuoteLiteral(storage::AuthenticatedUser()) +
         ", 'NOM', '02')");
  // The closing slash belongs to the value, as GLO.PATH is compared with it below.
  const std::string folder = std::string(std::getenv("XDG_DATA_HOME")) + "/pravu/";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "PRAVU.INI")
      << "[PRAVU]\nTRCINDICECIA=Ccosto\nACTIVAEMPRESTRUC=1\nCIA_TRC_D=01\nCIA_TRC_H=09\n";

  const Session session(TestedModule(), {.database = db.Location()});

  EXPECT_EQ(GLO.PATH, folder);
  EXPECT_EQ(QRA.CNFOPCION.AsText(), Version());
  EXPECT_THAT((std::vector{QRA.GRUPO.AsText(), GLO.CIAUSR.AsText(), GLO.TRCINDICECIA.AsText(),
                           GLO.ACTIVAEMPRESTRUC.AsText(), GLO.CIA_TRC_D.AsText(), GLO.CIA_TRC_H.AsText()}),
              testing::ElementsAre("NOM", "02", "Ccosto", "1", "01", "09"));
}

}  // namespace
}  // namespace pravu
