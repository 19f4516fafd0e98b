#include "host/sample.h"

#include "support/dictionary_fixture.h"

namespace pravu {
namespace {

using Sample = DictionaryTest;

// A longer text would be cut as soon as somebody changed the row.
TEST_F(Sample, EveryTextFitsItsField) {
  LoadSample();
  for (const Table* table : AllTables()) {
    if (!table->IsStored()) continue;
    for (const storage::ColumnSchema& column : table->Describe().columns) {
      const Field* field = table->FindField(column.name);
      if (!field || !field->IsText()) continue;
      EXPECT_THAT(db.Rows("SELECT " + column.name + " FROM " + table->Name() + " WHERE length(" + column.name + ") > " +
                          std::to_string(field->Width())),
                  testing::IsEmpty())
          << field->FullName();
    }
  }
}

}  // namespace
}  // namespace pravu
