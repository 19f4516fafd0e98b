#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vanto/request.h"
#include "vanto/table.h"

namespace pravu {

// Where a code is checked, and picked when it is not there.
struct Source {
  // The selection is called whatever the window's request and the user's rights are, not through the window's Run.
  Source Direct() &&;
  // More to put into the buffers before the check or the selection.
  Source Priming(std::function<void(const std::string& code)> more) &&;
  // More to do when the user has picked a row, which is then in its buffer.
  Source OnPicked(std::function<void()> more) &&;

  std::function<void(const std::string& code)> prime;
  std::function<bool()> fetch;
  Callee select;
  std::function<std::string()> picked;
  bool direct = false;
};

// The rows of a table, by the field of its primary key that holds the code.
Source Catalogue(Table& table, Field& code, Callee select);
// As Catalogue, for a code whose first two characters are one field of the key and whose others are another. A
// first field wider than two characters is found as well, when the two find nothing.
Source PairedCatalogue(Table& table, Field& first, Field& second, Callee select);

// The neighbouring modules' tables.
Source Concepts();
Source ConceptGroupings();
Source Employees();
Source EmployeeGroupings();
Source Policies(std::string type);
Source LabourRelations();
Source UnionRelations();
Source Jobs();
Source ContractTypes();
Source Payrolls();
Source DayClasses();
Source Accounts();
Source ThirdParties();
// These two, of the user's company.
Source Vouchers();
Source StructureIndexes();

// One of this module's own.
Source Shifts();

// The codes of an administrative structure: the company's own (DTX) or those shared by all (DTS). `company` is the
// user's unless it is given.
Source StructureCodes(std::string index, bool per_company, const std::optional<std::string>& company = {});
// The codes of the structure that GLO.QCL lists under exactly this name. Nothing when it lists none: the code is then
// taken as typed.
std::optional<Source> ClassificationCodes(std::string_view name);

}  // namespace pravu
