/*
 * Builds the CPTD row that records one write to a concept or to one of its variables. The images
 * before and after are laid in turn in the record's own buffer, so that its fields can turn them
 * into text. Comparing the two lists gives the names of the changed fields, and joining them gives
 * the stored values. The record's bytes and misfit values are put back after each reading.
 */
#include "frame/concept_history.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/text.h"
#include "vanto/globals.h"
#include "vanto/tables/concepts.h"

namespace pravu {
namespace {

constexpr std::size_t kLongestValue = 250;

// The text of each field, with `image` in the record's buffer meanwhile. A field that the image leaves as it is keeps
// the whole value that its buffer could not hold.
std::vector<std::string> ValuesIn(Record& record, const Image& image) {
  // Saved together with the misfits because the fields can only read their own buffer; both are
  // restored before returning.
  const Image current = record.Bytes();
  const MisfitValues misfits = record.Misfits();
  MisfitValues kept;
  for (const Field& field : record.Fields()) {
    const auto misfit = misfits.find(field.Offset());
    if (misfit != misfits.end() && field.BytesIn(image) == field.Bytes()) kept.insert(*misfit);
  }
  record.SetBytes(image, std::move(kept));
  std::vector<std::string> values;
  for (const Field& field : record.Fields()) values.push_back(Clip(Left(field.AsText(), kLongestValue)));
  record.SetBytes(current, misfits);
  return values;
}

}  // namespace

void StampConceptDocument() {
  CPTD.CDGCIA = GLO.CIAUSR;
  CPTD.FECHA_MDF.DATE = Today();
  CPTD.FECHA_MDF.TIME = Clock();
  CPTD.USUARIO = GLO.USUARIO;
}

void AddConceptHistory(std::string_view type, const Field& concept_code, const Image& before, Request request) {
  Record& record = concept_code.Owner();
  const Image after = record.Bytes();
  // A deletion passes even with equal images, since it leaves the buffer's bytes unchanged and
  // would otherwise go unrecorded.
  if (after == before && request != Request::Delete) return;

  const std::vector<std::string> old_values = ValuesIn(record, before);
  const std::vector<std::string> new_values = ValuesIn(record, after);
  std::string changed;
  // Both lists follow the order of the record's fields, so one position means the same field in
  // each. If fields A and C differ, the text becomes "A,C,".
  for (std::size_t i = 0; i < old_values.size(); ++i) {
    if (old_values[i] != new_values[i]) changed += record.Fields()[i].get().Name() + ",";
  }

  CPTD.Clear();
  CPTD.CONCEPTO = concept_code;
  CPTD.TIPO = type;
  CPTD.CODIGO_GRUPO = " ACCION = " + std::to_string(static_cast<int>(request));
  CPTD.DESCRIPCION_GRUPO = changed;
  // The last value is closed by a bar too: "1" and "X" are stored as "1|X|".
  CPTD.CRITERIO = Join(old_values, "|") + "|";
  CPTD.FORMULA = Join(new_values, "|") + "|";
  StampConceptDocument();
  CPTD.InsertLater();
}

}  // namespace pravu
