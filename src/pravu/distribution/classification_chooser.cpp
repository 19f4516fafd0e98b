/*
 * Lets the user choose the fields by which a report is classified, with a priority and a range for
 * each. The choices are rows of the queue GLO.QCL, which is shared with other windows and keeps
 * its content between runs of this one. On opening, the queue is filled from kClassifications
 * unless it already holds usable rows. Rows are edited one at a time through PRAVU::FRMQCLINF, and
 * the list is sorted again after each edit.
 */
#include <array>

#include "distribution/structures.h"
#include "frame/procedure.h"
#include "procedures.h"

namespace pravu {
namespace {

ClassificationQueue& QCL = GLO.QCL;

struct Classification {
  const char* name;
  const char* column;
  // Used when an entry gives no third text: "Area" is shown as "Area", while "Depto" is shown as
  // "Departamento".
  const char* display_name = name;
};

// The second text may name several columns, separated by commas, as "Nomina" does.
constexpr auto kClassifications = std::to_array<Classification>({
    {"Empleado", "KQE.empleado"},
    {"Nomina", "KQE.TIPO_NOM,KQE.CLASE_NOM"},
    {"Relacion Laboral", "EMP.Rel_Laboral"},
    {"Relacion Sindical", "EMP.Rel_Sindical"},
    {"Area", "KQE.Area"},
    {"Depto", "KQE.Dpto", "Departamento"},
    {"Ccosto", "KQE.Ccosto", "Centro de Costo"},
    {"Oficio", "KQE.Oficio"},
    {"Ubicacion", "KQE.Ubicacion"},
    {"Grupo", "KQE.Grupo"},
    {"Subgrupo", "KQE.SubGrupo"},
    {"Nivel", "KQE.Nivel"},
    {"Sucursal", "KQE.SUC_CIA"},
    {"Seccion", "KQE.SECCION"},
    {"ClaseEmpleado", "KQE.CLASE_EMP", "Clase de Empleado"},
    {"Division", "KQE.Division"},
    {"SubDivision", "KQE.SubDivision"},
    {"Proyecto", "KQE.Proyecto"},
    {"Tipo Contrato", "KQE.tp_contr"},
    {"Caja de Compensacion", "EMP.cdg_ccf"},
    {"Turno", "EMP.turno"},
    {"Horario", "EMP.HORARIO"},
});

// The structure that tells the company enters already chosen, with the company's range.
void PresetEstructuraCia() {
  // Compares without regard to case, and with the short name: GLO.TRCINDICECIA must say CCOSTO,
  // not CENTRO DE COSTO, to match that row.
  if (GLO.ACTIVAEMPRESTRUC == 0 || Capitals(QCL.CLASIFICA) != Capitals(GLO.TRCINDICECIA)) return;
  QCL.CNSORDEN = QCL.CNS = 1;
  QCL.DESDE = GLO.CIA_TRC_D;
  QCL.HASTA = GLO.CIA_TRC_H;
}

void AgregarClasificacion(const Classification& classification) {
  QCL.Clear();
  QCL.CLASIFICA = classification.name;
  QCL.NOMBRECORTO = classification.name;
  QCL.NOMBRE = classification.display_name;
  QCL.CAMPO = classification.column;
  // Works on the row in the buffer, so it has to come after CLASIFICA is set and before the row is
  // added.
  PresetEstructuraCia();
  QCL.Add();
}

// The highest CNSORDEN comes first, so a row preset with 1 stands above those left at 0.
void SortByPriority() { QCL.Sort(QCL.CNSORDEN, Direction::Descending); }

void CargarClasificaciones() {
  // Old rows go first, or the classifications would be listed next to them.
  QCL.Free();
  for (const Classification& classification : kClassifications) AgregarClasificacion(classification);
  SortByPriority();
}

bool HasColumns() {
  bool found = false;
  QCL.Inspect([&found] { found |= !QCL.CAMPO.IsBlank(); });
  return found;
}

void CalcularOrden() {
  GLO.ORDEN.clear();
  QCL.Inspect([] {
    // Only the first row with a priority above 0 counts, in the present order of the queue, so the
    // queue must be sorted beforehand. With no such row GLO.ORDEN stays empty.
    if (GLO.ORDEN.empty() && QCL.CNS > 0) GLO.ORDEN = QCL.CAMPO.AsText();
  });
}

class ClassificationChooser : public Procedure {
 public:
  ClassificationChooser() : Procedure("PRAVU:WINCLA") {
    const std::vector<ListColumn> columns{
        {QCL.CNS, "Prioridad", "@n3"},  //
        {QCL.NOMBRE, "Nombre"},         //
        {QCL.DESDE, "Desde"},          {QCL.HASTA, "Hasta"}, {QCL.CAMPO, ""}, {QCL.CLASIFICA, "Clasificacion", "@s20"}};
    Layout("Seleccion de Campos de Clasificacion",
           Sheet(Tab("Indicar Forma de Clasificacion", List("?List", QCL, columns).Lines(22))),
           Row(Button("?Button2", "Indicar Clasificacion", Icon::Change), Stretch(),
               OkButton("?Button3", "Continuar con Informe"), CancelButton()));
    ControlRules({"?Button2", "?Button3", "?Cancel"});
    OnAccepted("?List", [this] { Press("?Button2"); });
    OnAccepted("?Button2", [this] { EditRow(); });
    OnAccepted("?Button3", [this] { GoOn(); });
  }

 private:
  // Rows without a column, such as those that the variable form leaves, are of no use to a report.
  void Opened() override {
    // If any row has a column, the queue is kept, and with it the priorities and ranges chosen
    // before.
    if (!HasColumns()) CargarClasificaciones();
  }

  void EditRow() {
    // Loads the highlighted row into the QCL buffer for the form; without one there is nothing to
    // edit.
    if (!FetchHighlighted("?List")) return;
    Call(PRAVU::FRMQCLINF);
    SortByPriority();
    // The sort may have moved the rows, so the highlight is set again from the queue's pointer, or
    // to 0 if it has none.
    Highlight("?List", QCL.Pointer().value_or(0));
  }

  void GoOn() {
    CalcularOrden();
    if (GLO.ORDEN.empty()) Message("No Indico Clasificacion", "! atencion", Icon::Exclamation);
    GLO.FILTRADO.clear();
    GLO.ORDEN.clear();
    Complete();
  }
};

}  // namespace

void PRAVU::WINCLA() { ClassificationChooser().Run(); }

}  // namespace pravu
