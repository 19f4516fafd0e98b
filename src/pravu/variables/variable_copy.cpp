/*
 * Copies a range of one concept's variables, the pattern's, to receiving concepts in this
 * database, in another one on the server, or in a transfer file. ExpandirDestinos turns a list
 * into codes, FindReceiver looks a code up, and the Receiver then goes to one of the writing
 * functions. In the database copies, the variables and a wanted new concept share one transaction,
 * so that neither stands without the other. The work passes through the shared CVR and CPT
 * buffers: CPT is saved and restored around changes, but CVR is left with the last row handled.
 */
#include "variables/variable_copy.h"

#include <algorithm>
#include <iterator>

#include "nifta/nifta.h"
#include "runtime/text.h"
#include "vanto/globals.h"
#include "vanto/tables/concepts.h"
#include "vanto/tables/variables.h"
#include "variables/transfer_file.h"

namespace pravu {
namespace {

constexpr std::string_view kServersOwnLogin = "01";

// Needs a receiver with a database. Only the database name is quoted; `table` goes in as given, so
// pass a fixed name.
std::string TableOf(const Receiver& receiver, const std::string& table) {
  return storage::QuoteIdentifier(*receiver.database) + ".." + table;
}

// The rows of one concept in the range; `prefix` qualifies the columns.
std::string WhereInRange(const std::string& prefix, const std::string& code, const VariableRange& range) {
  // Both ends belong to the range, so equal names select that single variable.
  return " WHERE  " + prefix + "CONCEPTO    = " + FNSQLFMT(code) +       //
         " AND  " + prefix + "VARIABLE_  >= " + FNSQLFMT(range.first) +  //
         " AND  " + prefix + "VARIABLE_ <= " + FNSQLFMT(range.last);
}

// Answers how many rows were written. `complaint` opens the message of a failure.
std::int64_t ExecuteElsewhere(const std::string& statement, const std::string& complaint) {
  try {
    return storage::Execute(statement).affected;
  } catch (const DatabaseError& error) {
    // The separate type and the complaint tell the user which database refused, while the details
    // of the first error are kept.
    throw OtherDatabaseError(complaint + " POR " + error.what(), error.Details());
  }
}

void CrearConceptoSQL(const std::string& pattern, const Receiver& receiver) {
  ExecuteElsewhere(" INSERT INTO " + TableOf(receiver, "CPT") + "(CPT.CONCEPTO,CPT.DESCRIPCION,CPT.TIPO)  SELECT " +
                       FNSQLFMT(receiver.code) +
                       ",CPT.DESCRIPCION,CPT.TIPO FROM CPT  WHERE  CPT.CONCEPTO    = " + FNSQLFMT(pattern),
                   "Error EN  " + *receiver.database + ".CPT");
}

// `later`, inside a transaction, sends the row with what follows.
void CreateHere(const Receiver& receiver, bool later = false) {
  // Only the code is filled in, whereas a creation in another database also copies the pattern's
  // DESCRIPCION and TIPO. The saved buffer gives the caller its own CPT row back.
  const SavedBuffer saved(CPT);
  CPT.Clear();
  CPT.CONCEPTO = receiver.code;
  later ? CPT.InsertLater() : CPT.Insert();
}

void CreateIfWanted(const std::string& pattern, const Receiver& receiver, bool later = false) {
  // `later` matters only in this database; the statement for another one is sent at once.
  if (receiver.create) receiver.database ? CrearConceptoSQL(pattern, receiver) : CreateHere(receiver, later);
}

// The list is taken by value, so the caller's images keep their code and can serve the next
// receiver.
std::vector<Image> HandedTo(const Receiver& receiver, std::vector<Image> variables) {
  for (Image& variable : variables) {
    CVR.SetBytes(variable);
    CVR.CONCEPTO = receiver.code;
    variable = CVR.Bytes();
  }
  return variables;
}

}  // namespace

std::vector<std::string> ServerDatabases() {
  std::vector<std::string> names;
  // The columns are read by position: the first is the database's name and the third is compared
  // with the login.
  for (const storage::Values& row : storage::Execute(" SELECT * FROM MASTER..SYSDATABASES ").rows) {
    if (Clip(storage::TextOf(row[2])) != kServersOwnLogin) names.push_back(storage::TextOf(row[0]));
  }
  return names;
}

std::vector<std::string> ExpandirDestinos(const std::string& list) {
  std::vector<std::string> codes;
  GLO.QTX.Free();
  O_BUSCAGR("(" + list + ")");
  GLO.QTX.ForEach([&codes] {
    // Codes are cut to the column's width before they are compared, so with a width of 4 both
    // 10010 and 10012 become 1001 and count once. The first spelling stays, in the order of the
    // queue.
    const std::string code = Clip(Left(GLO.QTX.CODIGO.AsText(), CPT.CONCEPTO.Width()));
    if (std::ranges::none_of(codes, [&](const std::string& each) { return SameText(each, code); })) {
      codes.push_back(code);
    }
  });
  GLO.QTX.Free();
  return codes;
}

Receiver FindReceiver(const std::string& code, const std::optional<std::string>& database) {
  Receiver receiver{.code = code, .database = database};
  const SavedBuffer saved(CPT);
  if (database) {
    receiver.exists =
        CPT.FetchFirst(" SELECT * FROM " + TableOf(receiver, "CPT") + "  WHERE  CONCEPTO    = " + FNSQLFMT(code));
  } else {
    receiver.exists = CPT.Find({code});
    // The image is taken whether or not the concept was found, since WriteToFile adds it to each
    // record.
    receiver.concept_row = CPT.Bytes();
  }
  // The code is taken as the table spells it, which must happen before the saved CPT buffer
  // returns.
  if (receiver.exists) receiver.code = CPT.CONCEPTO.AsText();
  return receiver;
}

// The database is asked because its order of names is the one that the list shows and the copy follows.
bool IsReversed(const VariableRange& range) {
  // A row comes back only if `first` exists in the pattern and sorts after `last`: B to A is
  // reversed, A to B is not. A first name that the pattern lacks counts as not reversed.
  return !storage::Execute("SELECT 1 FROM CVR WHERE CONCEPTO = ? AND VARIABLE_ = ? AND VARIABLE_ > ? LIMIT 1",
                           {range.pattern, range.first, range.last})
              .rows.empty();
}

bool HasPatternVariables(const VariableRange& range) {
  return !storage::Execute("SELECT * FROM CVR " + WhereInRange("CVR.", range.pattern, range) + " LIMIT 1").rows.empty();
}

std::vector<Image> CargarVariablesPatron(const VariableRange& range) {
  std::vector<Image> variables;
  CVR.ForEach("SELECT * FROM CVR " + WhereInRange("CVR.", range.pattern, range) +
                  " ORDER BY CVR.VARIABLE_, CVR.RELACION, CVR.ARGUMENTO",
              [&variables] { variables.push_back(CVR.Bytes()); });
  return variables;
}

std::vector<Image> VariablesOf(const Receiver& receiver, const std::vector<Image>& variables) {
  std::vector<Image> own;
  std::ranges::copy_if(variables, std::back_inserter(own), [&receiver](const Image& variable) {
    CVR.SetBytes(variable);
    return CVR.CONCEPTO.Is(receiver.code);
  });
  return own;
}

void AplicarVariables(const std::vector<Image>& variables, const std::string& pattern, const Receiver& receiver) {
  storage::Transaction transaction;
  CVR.InsertOrUpdateAll(HandedTo(receiver, variables));
  // The rows and the concept go with the commit.
  CreateIfWanted(pattern, receiver, true);
  transaction.Commit();
}

void CopiarVariablesAqui(const VariableRange& range, const Receiver& receiver) {
  // The pattern would only overwrite its own rows.
  if (SameText(receiver.code, range.pattern)) return;
  storage::Transaction transaction;
  const std::int64_t copied =
      CVR.CopyWithin(CVR.CONCEPTO, receiver.code, "CONCEPTO = ? AND VARIABLE_ >= ? AND VARIABLE_ <= ?",
                     {range.pattern, range.first, range.last}, Table::IfTaken::Overwrite);
  // The pattern's rows are gone since they were read: nothing is created for them.
  if (copied == 0) return;
  CreateIfWanted(range.pattern, receiver);
  transaction.Commit();
}

void CopiarVariablesSQL(const VariableRange& range, const Receiver& receiver, bool replacing) {
  const std::string& database = *receiver.database;
  // The same code in another database is a valid receiver, so both must match. Without this check,
  // replacing would delete the pattern's own rows before they were copied.
  if (database == storage::CurrentDatabaseName() && SameText(receiver.code, range.pattern)) return;

  storage::Transaction transaction;
  // Deletion and insertion share the transaction, so a failed insertion brings the old rows back.
  // Receiver variables outside the range are not touched.
  if (replacing) {
    ExecuteElsewhere(" DELETE FROM " + TableOf(receiver, "CVR") + WhereInRange("", receiver.code, range),
                     "Error Existe " + database + "..CVR ");
  }
  const std::int64_t copied = ExecuteElsewhere(
      " INSERT INTO " + TableOf(receiver, "CVR") +
          " (CONCEPTO,RELACION,ARGUMENTO,VARIABLE_,TP_VARIABLE,DATO,DESCRIPCION,REGLA) SELECT " +
          FNSQLFMT(receiver.code) +
          ",CVR.RELACION,CVR.ARGUMENTO,CVR.VARIABLE_,CVR.TP_VARIABLE, CVR.DATO,CVR.DESCRIPCION,CVR.REGLA FROM CVR " +
          WhereInRange("CVR.", range.pattern, range),
      "Error EN  " + database + ".CVR");
  // The pattern's rows are gone, as when this very database goes by a second name: the deletion must not stand.
  if (copied == 0) return;
  CreateIfWanted(range.pattern, receiver);
  transaction.Commit();
}

std::vector<ReceiverFailure> WriteToFile(const std::vector<Image>& variables, const std::vector<Receiver>& receivers,
                                         const std::string& path, bool replacing) {
  std::vector<ReceiverFailure> failures;
  std::string records;
  // Holds all the new concepts back until the file's contents are ready.
  storage::Transaction creations;
  for (const Receiver& receiver : receivers) {
    try {
      if (receiver.create) {
        // Of its own, so that its failure leaves the others' creations standing.
        storage::Transaction creation;
        CreateHere(receiver);
        creation.Commit();
      }
      // Reached only once a wanted creation has succeeded, so a receiver that failed there adds no
      // records.
      for (const Image& variable : HandedTo(receiver, variables)) {
        records += TransferRecord(variable, receiver.concept_row);
      }
    } catch (const DatabaseError& error) {
      failures.push_back({receiver.code, error});
    }
  }
  // If one of three receivers fails, appending still writes the other two. Replacing writes
  // nothing, as the old contents would be lost for an incomplete set, and returning here leaves
  // the creations uncommitted.
  if (records.empty() || (replacing && !failures.empty())) return failures;

  // What is likely to fail comes before either commit.
  FileReplacement file = PrepareTransferFile(path, records, replacing);
  // The database goes first, so that if its commit fails the file has not yet been replaced.
  creations.Commit();
  file.Commit();
  return failures;
}

}  // namespace pravu
