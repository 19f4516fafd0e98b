/*
 * Builds the Source values by which a typed code is looked up, or picked from a list. They start
 * from Catalogue, whose prime empties the table's buffer and puts the code into its key; fetch
 * then reads by that key, and picked reads the code back from the buffer. Prime must therefore run
 * before fetch. The tables are held by reference, so priming one source overwrites what another on
 * the same table left.
 */
#include "frame/source.h"

#include <algorithm>
#include <memory>

#include "procedures.h"
#include "runtime/text.h"
#include "siblings/siblings.h"
#include "vanto/globals.h"
#include "vanto/tables/catalogues.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/structures.h"

namespace pravu {
namespace {

auto Setting(Field& field, std::string value) {
  return [&field, value = std::move(value)](const std::string& /*code*/) { field.Set(value); };
}

// Reads GLO.CIAUSR each time the source primes, whereas Setting keeps the value it was given when
// the source was built.
auto UsersCompany(Field& field) {
  return [&field](const std::string& /*code*/) { field.Set(GLO.CIAUSR); };
}

}  // namespace

Source Source::Direct() && {
  direct = true;
  return std::move(*this);
}

Source Source::Priming(std::function<void(const std::string&)> more) && {
  // The earlier priming goes first, so that Catalogue's Clear cannot wipe what a later one puts
  // into the key, such as CBT.COMPANIA.
  prime = [first = std::move(prime), more = std::move(more)](const std::string& code) {
    first(code);
    more(code);
  };
  return std::move(*this);
}

Source Source::OnPicked(std::function<void()> more) && {
  picked = [first = std::move(picked), more = std::move(more)] {
    // The code is read before the extra step, which may then change the buffer without changing
    // the code returned.
    std::string code = first();
    more();
    return code;
  };
  return std::move(*this);
}

Source Catalogue(Table& table, Field& code, Callee select) {
  return {.prime =
              [&table, &code](const std::string& typed) {
                table.Clear();
                code.Set(typed);
              },
          .fetch = [&table] { return table.Fetch(table.PrimaryKey()); },
          .select = std::move(select),
          .picked = [&code] { return code.AsText(); }};
}

Source PairedCatalogue(Table& table, Field& first, Field& second, Callee select) {
  // The code holds the first part in two characters, or in more when it is wider: a wider part is looked for only
  // when those two find nothing, each width in turn, the second part keeping at least one character.
  auto typed = std::make_shared<std::string>();
  auto split = [&first, &second, typed](std::size_t width) {
    first.Set(Left(*typed, width));
    second.Set(Middle(*typed, width, second.Width()));
  };
  Source source = Catalogue(table, first, std::move(select)).Priming([typed, split](const std::string& code) {
    *typed = code;
    split(2);
  });
  source.fetch = [&table, &first, typed, split] {
    // With a first field of four characters, ABCDE is tried as AB and CDE, then ABC and DE, then
    // ABCD and E. Width 2 is tried even for a code too short to leave a second part.
    for (std::size_t width = 2; width <= first.Width() && (width == 2 || width < Length(*typed)); ++width) {
      split(width);
      if (table.Fetch(table.PrimaryKey())) return true;
    }
    // Leaves the fields as prime had split them, not at the last width tried.
    split(2);
    return false;
  };
  // A first part of one character takes its two, so that the code is read back as it was picked.
  source.picked = [&first, &second] {
    // A and 01 give "A 01", which splits at two into the same parts; unpadded, A01 would split
    // into A0 and 1.
    return Pad(first.AsText(), std::max<std::size_t>(Length(first.AsText()), 2)) + second.AsText();
  };
  return source;
}

Source Concepts() { return Catalogue(CPT, CPT.CONCEPTO, TSK::SLCCPT); }
Source ConceptGroupings() { return Catalogue(AGC, AGC.AGRUPACION, TSK::BRWAGC); }
Source Employees() { return Catalogue(EMP, EMP.EMPLEADO, TSK::SLCEMP); }
Source EmployeeGroupings() { return Catalogue(AGR, AGR.AGRUPACION, TSK::BRWAGR); }
Source LabourRelations() { return Catalogue(REL, REL.REL_LABORAL, DORAVEL::BRWREL); }
Source UnionRelations() { return Catalogue(RSI, RSI.REL_SINDICAL, DORAVEL::BRWRSI); }
Source Jobs() { return Catalogue(OFI, OFI.OFICIO, DORAVEL::BRWOFI); }
Source ContractTypes() { return Catalogue(CTB, CTB.TP_CONTR, SELVO::BRWCTB); }
Source Payrolls() { return PairedCatalogue(NOM, NOM.TIPO_NOM, NOM.CLASE_NOM, BOSKEN::SLCNOM); }
Source DayClasses() { return Catalogue(CLD, CLD.CLASE_DIA, BOSKEN::BRWCLD); }
Source Accounts() { return Catalogue(PUC, PUC.CUENTA, HUXL0::BRWPUC); }
Source ThirdParties() { return Catalogue(PRO, PRO.NIT, HUXL0::BRWPRO); }
Source Vouchers() { return Catalogue(CBT, CBT.COMPROBANTE, HUXLC::BRWCBT).Priming(UsersCompany(CBT.COMPANIA)); }
Source StructureIndexes() { return Catalogue(TRC, TRC.INDICE, HUXL0::BRWTRC).Priming(UsersCompany(TRC.COMPANIA)); }

Source Shifts() { return Catalogue(TUR, TUR.TURNO, PVU::BRWTUR); }

Source Policies(std::string type) {
  return Catalogue(PLT, PLT.CODIGO, GARUN::BRWPLT).Priming(Setting(GLO.TIPOPLT, std::move(type)));
}

Source StructureCodes(std::string index, bool per_company, const std::optional<std::string>& company) {
  // The company is settled here, when the source is built: a later change of GLO.CIAUSR does not
  // reach it.
  Source source = per_company ? Catalogue(DTX, DTX.CODIGO, HUXL0::BRWDTX)
                                    .Priming(Setting(DTX.INDICE, index))
                                    .Priming(Setting(DTX.COMPANIA, company.value_or(GLO.CIAUSR.AsText())))
                              : Catalogue(DTS, DTS.CODIGO, HUXL0::BRWDTS).Priming(Setting(DTS.INDICE, index));
  return std::move(source).Priming(Setting(GLO.INDICE, std::move(index))).Direct();
}

std::optional<Source> ClassificationCodes(std::string_view name) {
  // After a find, the index and IND_CIA are read from the row that GLO.QCL then holds: zero leads
  // to the shared DTS codes, any other value to the DTX ones.
  if (!GLO.QCL.Find(GLO.QCL.CLASIFICA, name)) return std::nullopt;
  return StructureCodes(GLO.QCL.CLASIFICA.AsText(), GLO.QCL.IND_CIA != 0);
}

}  // namespace pravu
