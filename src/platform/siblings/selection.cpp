/*
 * Opens list windows in which the user picks one row of a table. Each public function describes
 * its list as a Selection, usually through Catalogue, and hands it to Select, which runs a
 * SelectionBrowse on it and puts the table's state back unless a row was chosen. The table buffers
 * are both input and output: Primed and PrimedCompany turn what a buffer holds on entry into
 * limits. They therefore have to be read before the window runs, and evaluating them as arguments
 * of Select does that.
 */
#include <optional>
#include <string>
#include <vector>

#include "siblings/siblings.h"
#include "vanto/globals.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/neighbours.h"
#include "vanto/tables/structures.h"
#include "vanto/window_manager.h"

namespace pravu {
namespace {

// The value is kept as text of its own, so it stays the same when the browse later reads other
// rows into the buffer that the field belongs to.
struct Limit {
  Field& field;
  std::string value;
};

// What one selection browse lists. The first column is the code.
struct Selection {
  std::string title;
  Table& table;
  // Must hold at least one column, since the window takes the first as the code and the default
  // index below subtracts one from the size.
  std::vector<ListColumn> columns;
  // The key that orders by the description, and the column that it locates on.
  const Table::Key* by_description = nullptr;
  std::vector<Limit> range;
  // Defaults to the last column, and must follow `columns`, because members are initialised in
  // order of declaration. Three columns give 2 and a single one gives 0, the code itself. A list
  // whose description stands elsewhere has to set it.
  std::size_t description = columns.size() - 1;
};

class SelectionBrowse : public WindowManager {
 public:
  SelectionBrowse(std::string name, const Selection& selection) : WindowManager(std::move(name)) {
    const ListColumn& code = selection.columns.front();
    // Looked up even when there is no key for the description, so the index has to be valid in
    // each Selection.
    const ListColumn& description = selection.columns.at(selection.description);
    Controls tabs{TabFor(code)};
    // The second tab and the second sort order below depend on the same condition, so there are as
    // many orders as tabs.
    if (selection.by_description) tabs.push_back(TabFor(description));
    Layout(selection.title, Sheet(tabs), List("?List", selection.columns),
           Row(Stretch(), SelectButton("?Select"), CloseButton()));

    Browse& list = AddBrowse(selection.table, "?List").Selects("?Select");
    list.SortOrder(selection.table.PrimaryKey(), *code.field);
    if (selection.by_description) list.SortOrder(*selection.by_description, *description.field);
    for (const Limit& limit : selection.range) list.Range(limit.field, limit.value);
  }

 private:
  // A header "Código" gives the tab "Por Código" with the locator prompt "Código :".
  static Control TabFor(const ListColumn& column) {
    return Tab("Por " + column.header, Locator(*column.field, column.header + " :"));
  }
};

Response Select(std::string name, const Selection& selection) {
  // Saved before the window is built, so that whatever building or running it does to the table
  // can be undone. Only this table is covered: a caller that changes a second one has to restore
  // that itself, as BRWAGR does.
  const Table::State before = selection.table.Save();
  const Response response = SelectionBrowse(std::move(name), selection).Run();
  if (response != Response::Completed) selection.table.Restore(before);
  return response;
}

// The usual table: a code and its description.
Selection Catalogue(std::string title, Table& table, Field& code, Field& description, const Table::Key& by_description,
                    std::vector<Limit> range = {}) {
  return {std::move(title), table, {{code, "Código"}, {description, "Descripción"}}, &by_description, std::move(range)};
}

// For tables whose description column is called DESCRIPCION. TMT and PUC name theirs differently,
// so they call the overload above with the field.
template <typename Described>
Selection Catalogue(std::string title, Described& table, Field& code, const Table::Key& by_description,
                    std::vector<Limit> range = {}) {
  return Catalogue(std::move(title), table, code, table.DESCRIPCION, by_description, std::move(range));
}

Limit Primed(Field& field) { return {field, field.AsText()}; }
// A blank field takes its value from GLO.CIAUSR, but the limit still applies to the field passed
// in.
Limit PrimedCompany(Field& field) { return {field, (field.IsBlank() ? GLO.CIAUSR : field).AsText()}; }

}  // namespace

void TSK::SLCCPT() { Select("TSK:SlcCPT", Catalogue("Conceptos", CPT, CPT.CONCEPTO, CPT.CPTLLAVE3)); }

// The description index is given because the default would be 3, Documento, while the second tab
// has to locate on Apellidos.
void TSK::SLCEMP() {
  Select("TSK:SlcEMP", {.title = "Empleados",
                        .table = EMP,
                        .columns = {{EMP.EMPLEADO, "Código"},
                                    {EMP.APELLIDOS, "Apellidos"},
                                    {EMP.NOMBRES, "Nombres"},
                                    {EMP.DOCTO_IDENT, "Documento"}},
                        .by_description = &EMP.EMPLLAVE1,
                        .description = 1});
}

void TSK::BRWAGC() { Select("TSK:BrwAGC", Catalogue("Agrupaciones de Conceptos", AGC, AGC.AGRUPACION, AGC.AGCLLAVE1)); }

// A grouping that has values is chosen together with one of them.
void TSK::BRWAGR() {
  // Kept because two windows run one after the other, and the second has to start with the request
  // that the first one got.
  const Request request = GLOBALREQUEST;
  // Select can undo only the window it ran. Giving up in the second window must also undo the
  // grouping chosen in the first, which needs the state from before both.
  const Table::State grouping = AGR.Save();
  if (Select("TSK:BrwAGR", Catalogue("Agrupaciones de Empleados", AGR, AGR.AGRUPACION, AGR.AGRLLAVE1)) !=
      Response::Completed) {
    return;
  }

  const std::string code = AGR.AGRUPACION.AsText();
  View values(AGD);
  values.SetRange({{&AGD.AGRUPACION, code}});
  // One row is enough to learn whether the grouping has values.
  if (values.First(1).empty()) {
    // With no values to choose from, AGD is left blank except for the grouping, so no value of an
    // earlier choice lingers in it.
    AGD.Clear();
    AGD.AGRUPACION = code;
    return;
  }
  GLOBALREQUEST = request;
  // Has no key for the description, so the list gets a single tab, which locates on DATO.
  const Selection value{.title = "Datos de la Agrupación " + code,
                        .table = AGD,
                        .columns = {{AGD.DATO, "Dato"}, {AGD.DESCRIPCION, "Descripción"}},
                        .range = {{AGD.AGRUPACION, code}}};
  // Select has already restored AGD here, and this puts AGR back as well.
  if (Select("TSK:BrwAGR", value) != Response::Completed) AGR.Restore(grouping);
}

void TSK::BRWTMT() {
  Select("TSK:BrwTMT", Catalogue("Motivos de Cambio", TMT, TMT.COD_MOTIVO, TMT.MOTIVO, TMT.TMTLLAVE1));
}

void GARUN::BRWPLT() {
  // The description is column 1, as the default would take the last one, Tipo.
  Selection policies{.title = "Políticas",
                     .table = PLT,
                     .columns = {{PLT.CODIGO, "Código"}, {PLT.DESCRIPCION, "Descripción"}, {PLT.TIPO, "Tipo"}},
                     .by_description = &PLT.PLTLLAVE1,
                     .description = 1};
  if (!GLO.TIPOPLT.IsBlank()) policies.range.push_back({PLT.TIPO, GLO.TIPOPLT.AsText()});
  Select("GARUN:BrwPLT", policies);
}

void DORAVEL::BRWRSI() {
  Select("DORAVEL:BrwRSI", Catalogue("Relaciones Sindicales", RSI, RSI.REL_SINDICAL, RSI.RSILLAVE1));
}
void DORAVEL::BRWREL() {
  Select("DORAVEL:BrwREL", Catalogue("Relaciones Laborales", REL, REL.REL_LABORAL, REL.RELLLAVE1));
}
void DORAVEL::BRWOFI() { Select("DORAVEL:BrwOFI", Catalogue("Oficios", OFI, OFI.OFICIO, OFI.OFILLAVE1)); }
void DORAVEL::BRWCCF() {
  Select("DORAVEL:BrwCCF", Catalogue("Cajas de Compensación", CCF, CCF.CDG_CCF, CCF.CCFLLAVE1));
}

// With no index given, the description is the last of the three columns, 2.
void BOSKEN::SLCNOM() {
  Select("BOSKEN:SlcNOM", {"Nóminas",
                           NOM,
                           {{NOM.TIPO_NOM, "Tipo"}, {NOM.CLASE_NOM, "Clase"}, {NOM.DESCRIPCION, "Descripción"}},
                           &NOM.NOMLLAVE1});
}

void BOSKEN::BRWTNM() { Select("BOSKEN:BrwTNM", Catalogue("Tipos de Nómina", TNM, TNM.TIPO_NOM, TNM.TNMLLAVE1)); }
void BOSKEN::BRWCNM() { Select("BOSKEN:BrwCNM", Catalogue("Clases de Nómina", CNM, CNM.CLASE_NOM, CNM.CNMLLAVE1)); }
void BOSKEN::BRWTVA() { Select("BOSKEN:BrwTVA", Catalogue("Clases de Vacaciones", TVA, TVA.CLASE_VAC, TVA.TVALLAVE1)); }
void BOSKEN::BRWCLD() { Select("BOSKEN:BrwCLD", Catalogue("Clases de Día", CLD, CLD.CLASE_DIA, CLD.CLDLLAVE1)); }
void BOSKEN::BRWENV() { Select("BOSKEN:BrwENV", Catalogue("Envíos", ENV, ENV.ENVIO, ENV.ENVLLAVE1)); }

void SELVO::BRWCTB() { Select("SELVO:BrwCTB", Catalogue("Tipos de Contrato", CTB, CTB.TP_CONTR, CTB.CTBLLAVE1)); }

void HUXL0::BRWDTS() {
  Select("HUXL0:BrwDTS",
         Catalogue("Códigos de " + DTS.INDICE.AsText(), DTS, DTS.CODIGO, DTS.DTSLLAVE1, {Primed(DTS.INDICE)}));
}

void HUXL0::BRWDTX() {
  // Worked out once, so that the title and the limit name the same company even when the buffer's
  // field is blank.
  const Limit company = PrimedCompany(DTX.COMPANIA);
  Select("HUXL0:BrwDTX", Catalogue("Códigos de " + DTX.INDICE.AsText() + " de la Compañía " + company.value, DTX,
                                   DTX.CODIGO, DTX.DTXLLAVE1, {Primed(DTX.INDICE), company}));
}

// A single column and no key for a description: the list has one tab and one order, by the primary
// key.
void HUXL0::BRWTRC() {
  Select("HUXL0:BrwTRC", {.title = "Estructuras Administrativas",
                          .table = TRC,
                          .columns = {{TRC.INDICE, "Índice"}},
                          .range = {PrimedCompany(TRC.COMPANIA)}});
}

void HUXL0::BRWPUC() {
  Select("HUXL0:BrwPUC", Catalogue("Plan de Cuentas", PUC, PUC.CUENTA, PUC.NOMCUENTA, PUC.PUCLLAVE1));
}
void HUXL0::BRWPRO() {
  Select("HUXL0:BrwPRO", {"Terceros", PRO, {{PRO.NIT, "Nit"}, {PRO.NOMBRE, "Nombre"}}, &PRO.PROLLAVE1});
}
void HUXL0::SLCEPR() { Select("HUXL0:SlcEPR", Catalogue("Compañías", EPR, EPR.CDGCIA, EPR.EPRLLAVE1)); }

void HUXLC::BRWCBT() {
  Select("HUXLC:BrwCBT", Catalogue("Comprobantes", CBT, CBT.COMPROBANTE, CBT.CBTLLAVE1, {PrimedCompany(CBT.COMPANIA)}));
}

// The first tab locates on the bank alone, and the second on column 2, the description.
void HUXL2::BRWBCO() {
  Select("HUXL2:BrwBCO", {"Bancos y Sucursales",
                          BCU,
                          {{BCU.BANCO, "Banco"}, {BCU.SUCURSAL, "Sucursal"}, {BCU.DESCRIPCION, "Descripción"}},
                          &BCU.BCULLAVE1});
}

}  // namespace pravu
