/*
 * Pins down the byte layout of the table records and the way Evaluate finds a field by its name in
 * text. Sizes are read through FindTable and offsets from the fields of the global tables. The
 * last test writes to a global buffer and reads it back by name, from this thread and from
 * another.
 */
#include "vanto/dictionary.h"

#include <gmock/gmock.h>

#include <thread>

#include "support/buffers.h"
#include "vanto/tables/all.h"

namespace pravu {
namespace {

// Audit entries and the transfer file store images, so sizes and offsets may never move.
TEST(Dictionary, RecordsKeepTheirSizes) {
  const std::pair<const char*, std::size_t> sizes[] = {
      {"CPT", 300}, {"CVR", 402},  {"CPTD", 2156}, {"VEP", 148}, {"EMV", 319}, {"CCU", 303}, {"CPS", 247},
      {"CCC", 629}, {"DNOX", 525}, {"CUG", 88},    {"CUGH", 83}, {"HOR", 64},  {"HCP", 72},  {"TUR", 122},
      {"MTR", 206}, {"TCOT", 206}, {"PCI", 1072},  {"VSY", 854}, {"DVT", 177}};
  for (const auto& [table, size] : sizes) EXPECT_EQ(FindTable(table)->Bytes().size(), size) << table;
}

TEST(Dictionary, FieldsKeepTheirOffsets) {
  // CPTD.FECHA_MDF.TIME at 2121 and USUARIO at 2125 leave four bytes for the time; a field that
  // grew would push the later ones along.
  const std::pair<const Field&, std::size_t> offsets[] = {
      {CPT.PRIORIDAD, 68},        {CPT.TIEMPO, 80},        {CPT.PRIOR_DEF, 122},        {CPT.AGRUP_TRAB, 159},
      {CPT.POL_PPTO, 236},        {CPTD.FORMULA, 1095},    {CPTD.FECHA_MDF.TIME, 2121}, {CPTD.USUARIO, 2125},
      {HOR.H_FIN_TIME.DATE, 52},  {HOR.TOLERANCIA, 60},    {HCP.DCTO_ALIM, 39},         {HCP.CNS, 62},
      {PCI.REVERSAR, 1049},       {VSY.PORC_SAL_INT, 28},  {VSY.F_SYS_09, 264},         {VSY.ENVIO_PREST, 330},
      {VSY.ENVIO_CESANT, 354},    {VSY.D_VAR_PER_01, 517}, {VSY.AGR_CP_B, 647},         {VSY.ENVIO_TIEMPOS, 790},
      {VSY.ENVIO_CONTRATOS, 796}, {VSY.CPTO_PARM, 804},    {DVT.DESC_10, 161}};
  for (const auto& [field, offset] : offsets) EXPECT_EQ(field.Offset(), offset) << field.FullName();
}

TEST(Dictionary, EvaluateReadsThisThreadsBuffers) {
  EMP.CCOSTO = "C10";
  // Neither the case of the name nor a trailing blank matters.
  EXPECT_EQ(Evaluate("emp:Ccosto "), "C10");
  // Text that names no field, such as one with a dot for the colon, gives an empty string and no
  // exception.
  for (const char* other : {"EMP.CCOSTO", "EMP:NOHAY", "KQE:CCOSTO", "EMP", ""}) {
    EXPECT_EQ(Evaluate(other), "") << other;
  }
  std::thread([] { EXPECT_EQ(Evaluate("EMP:CCOSTO"), ""); }).join();

  ClearBuffers();
  EXPECT_EQ(Evaluate("EMP:CCOSTO"), "");
}

}  // namespace
}  // namespace pravu
