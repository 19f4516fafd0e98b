/*
 * Checks the text file that the copy window writes and reads, down to single bytes, and what
 * remains in the file and the database when something fails. Filled and RecordOf build records by
 * hand, so the expected layout does not depend on the code under test. A record is 602 bytes of
 * fixed-width fields followed by CR and LF, 604 in total. Exports go through ChooseRange and
 * RunFor, and imports mostly through Import, which first puts the bytes at the path the window
 * proposes.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "vanto/files.h"
#include "variable_copy_fixture.h"

namespace pravu {
namespace {

using namespace std::string_literals;

// Pads with zero bytes up to the width, and cuts whatever is longer.
std::string Filled(std::string bytes, std::size_t size) {
  bytes.resize(size, '\0');
  return bytes;
}

// A record by hand, of a concept that the writer did not have.
std::string RecordOf(const std::string& code, const std::string& name, const std::string& value) {
  // The first five fields take 5 + 3 + 21 + 21 + 13 = 63 bytes, so the value starts at offset 63.
  // What follows it up to 602 is zeros, including the part that describes the concept.
  return Filled(
             Filled(code, 5) + Filled("No", 3) + Filled("No", 21) + Filled(name, 21) + Filled("Numerica", 13) + value,
             602) +
         "\r\n";
}

class TransferFile : public CopyWindowTest {
 protected:
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // window reads them. Any earlier content is replaced.
  void Put(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
  std::string Bytes() const { return ReadFile(path); }

  void Import(const std::string& bytes, std::string_view receivers) {
    Put(bytes);
    // The box toggles, so it is pressed just when it is off; a second Import in the same test
    // would otherwise switch importing off.
    if (user.Value("?LOC:IMPFIL") == "0") user.Press("?LOC:IMPFIL");
    RunFor(receivers);
  }

  // The window proposes this same path, which is why Import does not type it.
  const std::string path = folder / "01CVR.txt";
};

TEST_F(TransferFile, IsWrittenByteForByte) {
  db.Run(
      "UPDATE CPT SET DESCRIPCION = 'Compañía', PRIORIDAD = 258, VALOR = 1.5, POL_RESTRIC = 'RES01', "
      "DATO = '12345678901234567890', ASOCIACION = 'NOVA' WHERE CONCEPTO = '0030'");
  ChooseRange("ASCII", "Año", "Año");
  RunFor("0030,0900");
  user.Answer("0900 No Existe", "No");

  // Characters take one byte each here: ñ is F1. The a of Señal is written as \x61 because a plain
  // a would be read as a further digit of the escape before it.
  const std::string variable = Filled("No", 3) + Filled("No", 21) + Filled("A\xF1o", 21) + Filled("Fecha", 13) +
                               Filled("80000", 21) + Filled("Se\xF1\x61l", 41) + Filled("Regla", 256) +
                               Filled("01", 21);
  // PRIORIDAD 258 is 0x0102, stored low byte first as 02 01 00 00. VALOR 1.5 is an eight-byte
  // double ending in F8 3F; its leading zeros need the s suffix, without which the literal would
  // count as empty. DATO fills its 20 bytes with no terminator, and NOVA from ASOCIACION appears
  // nowhere.
  const std::string concept_row = Filled("0030", 5) + Filled("Compa\xF1\xED\x61", 61) + Filled("2", 2) +
                                  Filled("\x02\x01", 4 + 8 + 8) + Filled("\0\0\0\0\0\0\xF8\x3F"s, 8 + 8 + 18 + 4 + 6) +
                                  Filled("RES01", 6 + 21 + 21) + "12345678901234567890";
  // Declining to create 0900 does not keep its record out of the file: it is written with the 200
  // bytes of the concept part at zero.
  EXPECT_EQ(Bytes(), "0030\0"s + variable + concept_row + "\r\n" + "0900\0"s + variable + Filled("", 200) + "\r\n");
  EXPECT_EQ(Bytes().size(), 2 * 604);
  EXPECT_THAT(Concepts(), SizeIs(3));
}

// A text without its terminator runs to the end of its field.
TEST_F(TransferFile, IsReadByteForByte) {
  // Name and value have 21 characters each and fill their fields, leaving no room for a
  // terminator. Such a record is skipped and reported.
  const std::string too_long = RecordOf("0020", "abcdefghijklmnopqrstU", "12345678901234567890X");
  Import(RecordOf("0020", "Tope", "4") + RecordOf("0020", "Ni\xF1o\0sobra"s, "1") + RecordOf("!020", "Nota", "2") +
             RecordOf("0030", "Ajena", "3") + RecordOf("00201", "Otra", "6") + RecordOf("0020 ", "Base", "7") +
             too_long + RecordOf("0020", "Tope", "5"),
         "0020,!020");
  user.Answer("!020 No Existe", "No");
  user.Answer(path + "\ntiene registros con textos más largos que sus campos, que no se leen.");
  EXPECT_EQ(Status(), kDone);
  // Of the records for 0020, the later Tope wins with 5, Niño ends at its zero byte, and the code
  // with a trailing blank still matches. 00201 is a different code, 0030 was not asked for, and
  // !020 was declined.
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, VARIABLE_, DATO, CDGCIA FROM CVR WHERE CONCEPTO <> '0010' ORDER BY VARIABLE_"),
              ElementsAre("0020|Base|7|", "0020|Niño|1|", "0020|Tope|5|"));

  // The overlong record belongs to 0020, so a run for 0030 ends without mentioning it.
  Import(too_long, "0030");
  EXPECT_EQ(Status(), kDone);
}

TEST_F(TransferFile, CarriesTheSameRowsOutAndBackByALongPath) {
  // Leaves CONCEPTO out, the one column in which a copy must differ from its pattern.
  const auto all_but_the_code = [this](const std::string& code) {
    return db.Rows(
        "SELECT RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO, DESCRIPCION, REGLA, CDGCIA FROM CVR "
        "WHERE CONCEPTO = '" +
        code + "' ORDER BY VARIABLE_");
  };
  // Ω has no code in the single-byte text of the records, so the path has to survive in another
  // form than the texts do.
  const std::string long_path = folder / (std::string(150, 'x') + "Ω.txt");
  ChooseRange("ASCII", "Año", "Zona");
  user.Type("?LOC:PTHCVR", long_path + std::string(150, 'x'));
  EXPECT_THAT(user.Value("?Status"), HasSubstr("demasiado largo"));
  user.Type("?LOC:PTHCVR", long_path);
  RunFor("0030,0900");
  user.Answer("0900 No Existe", "No");

  user.Press("?LOC:IMPFIL");
  user.Type("?LOC:PTHCVR", path);
  user.Press("?LookupFile");
  user.ChooseFile(long_path);
  user.Press("?BtnAcp");
  user.Answer("0900 No Existe");
  EXPECT_EQ(all_but_the_code("0030"), all_but_the_code("0010"));
  EXPECT_EQ(all_but_the_code("0900"), all_but_the_code("0010"));
  EXPECT_THAT(Concepts(), Contains("0900"));
}

TEST_F(TransferFile, GrowsOrIsReplacedOncePerRunThatSucceeds) {
  const std::string old = RecordOf("0777", "Vieja", "1");
  Put(old);
  db.Refuse("INSERT", "CPT", "NEW.CONCEPTO = '0900'");
  ChooseRange("ASCII", "Tope", "Tope");
  // 0900 comes first and its creation is refused, so the run ends as not done even though 0020 can
  // still be exported.
  const auto run_with_a_failure = [this] {
    RunFor("0900,0020");
    user.Answer("0900 No Existe");
    user.Answer("No se copiaron las variables al concepto 0900");
    EXPECT_EQ(Status(), kNotDone);
  };
  run_with_a_failure();
  const std::string grown = Bytes();
  // Without replacement, the record of 0020 is appended after the old one in spite of the failure
  // of 0900.
  EXPECT_THAT(grown, testing::AllOf(StartsWith(old + "0020"), SizeIs(2 * 604)));

  user.Press("?LOC:DELFIL");
  run_with_a_failure();
  // With replacement chosen, a run that fails in part leaves the file as it was.
  EXPECT_EQ(Bytes(), grown);

  RunFor("0020,0030,0800");
  user.Answer("0800 No Existe");
  // Three records remain, so the replacement happens once for the run; one for each concept would
  // have left the last record alone.
  EXPECT_THAT(Bytes(), testing::AllOf(StartsWith("0020"), SizeIs(3 * 604)));
  EXPECT_THAT(Concepts(), Contains("0800"));
}

TEST_F(TransferFile, OneThatCannotBeWrittenIsReportedAndCreatesNoConcept) {
  Put("incompleto");
  ChooseRange("ASCII");
  std::vector<std::pair<std::string, std::string>> cases{{folder / "falta/CVR.txt", "La carpeta no existe"},
                                                         {folder, "No es un archivo"},
                                                         {"/proc/CVR.txt", "No se deja escribir"},
                                                         {path, "Termina en un registro incompleto"}};
  // File modes bind every account but root's.
  const std::filesystem::path locked = folder / "cerrada";
  std::filesystem::create_directory(locked);
  // Reading and entering the folder stay allowed, so what fails is the creation of a file inside
  // it.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (geteuid() != 0) {
    cases.emplace_back(locked / "CVR.txt", "No se deja escribir: falta permiso sobre el archivo o su carpeta.");
  }
  for (const auto& [target, reason] : cases) {
    user.Type("?LOC:PTHCVR", target);
    RunFor("0900");
    user.Answer("0900 No Existe");
    user.Answer(target + "\n" + reason);
    EXPECT_EQ(Status(), kNotDone);
  }
  EXPECT_EQ(Bytes(), "incompleto");
  // Creation of 0900 was accepted in each case, yet it must not exist once the file has failed.
  EXPECT_THAT(Concepts(), SizeIs(3));
}

TEST_F(TransferFile, EmptyRandomAndTruncatedFilesGiveOnlyTheirWholeRecords) {
  Import("", "0030");
  EXPECT_EQ(user.Title(), "Archivo ASCII sin Registros");
  user.Answer(path);

  // Exactly 50 records long, so no incomplete one is reported, and the generator's default seed
  // repeats the same bytes on each run.
  std::string noise(50 * 604, '\0');
  std::ranges::generate(noise, std::minstd_rand());
  Import(noise, "0030");
  EXPECT_EQ(Status(), kDone);

  // The second record lacks just its final LF, and that is enough for it not to be read.
  Import(RecordOf("0030", "Entera", "1") + RecordOf("0030", "Cortada", "2").substr(0, 603), "0030");
  user.Answer("registro incompleto");
  EXPECT_THAT(Variables("0030"), ElementsAre("Entera|1"));
  // Five seeded rows plus Entera make six, so the noise added nothing.
  EXPECT_THAT(db.Rows("SELECT COUNT(*) FROM CVR"), ElementsAre("6"));
}

// The server refuses an overwrite, an insert into a concept that is created with it, and a creation; the rows of each
// concept are written together and may be refused only after the last of them.
TEST_F(TransferFile, AFailureUndoesThatConceptAndTheRunGoesOn) {
  db.Refuse("UPDATE", "CVR", "NEW.CONCEPTO = '0020'");
  db.Refuse("INSERT", "CVR", "NEW.CONCEPTO = '0800' AND NEW.VARIABLE_ = 'Tope'");
  db.Refuse("INSERT", "CPT", "NEW.CONCEPTO = '0900'");
  std::string records;
  for (const std::string code : {"0020", "0800", "0900", "0030"}) {
    records += RecordOf(code, "Otra", "5") + RecordOf(code, "Tope", "6");
  }
  // Otra comes before Tope for each concept, so the refusals on Tope strike once Otra is written,
  // and Otra has to be undone with it.
  Import(records, "0020,0800,0900,0030");
  // Both questions are answered before the first failure message, although 0020 heads the list.
  user.Answer("0800 No Existe");
  user.Answer("0900 No Existe");
  for (const std::string code : {"0020", "0800", "0900"}) {
    user.Answer("No se copiaron las variables al concepto " + code);
  }
  EXPECT_EQ(Status(), kNotDone);
  EXPECT_THAT(db.Rows("SELECT CONCEPTO, VARIABLE_, DATO FROM CVR WHERE CONCEPTO <> '0010' ORDER BY 1, 2"),
              ElementsAre("0020|Tope|9", "0030|Otra|5", "0030|Tope|6"));
  EXPECT_THAT(Concepts(), SizeIs(3));
}

// What is on the disk meanwhile is what a killed process would leave.
TEST_F(TransferFile, IsUntouchedUntilItsReplacementIsCommitted) {
  Put("anterior");
  FileReplacement replacement(path, "nuevo");
  EXPECT_EQ(Bytes(), "anterior");
  replacement.Commit();
  EXPECT_EQ(Bytes(), "nuevo");
}

}  // namespace
}  // namespace pravu
