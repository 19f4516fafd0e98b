/*
 * Publishes the module's procedures to a host as a table of names, parameter kinds and callables
 * that take their arguments as a list. Each entry is derived from the signature of its procedure:
 * the parameter types give both the kinds announced and the conversions made when the entry is
 * called. Calls made through the table hold a ModuleLock while they run. The entry points for
 * starting, stopping and fetching the table have C linkage, so their exported names are not
 * mangled.
 */
#include "vanto/exports.h"

#include <type_traits>

#include "frame/module.h"
#include "procedures.h"
#include "runtime/text.h"
#include "windows/module_lock.h"

namespace pravu {
namespace {

// Only DayNumber is announced as a day; every other parameter type is announced as text, so a new
// kind of parameter needs a case both here and in Convert.
template <typename Type>
constexpr Parameter kParameterFor = std::is_same_v<Type, DayNumber> ? Parameter::Day : Parameter::Text;

// The branch is chosen at compile time, because the two return different types and a plain if
// could not deduce a single one. A day becomes a number; anything else is handed on as the text
// received, which the procedure's parameter must accept.
template <typename Type>
auto Convert(const std::string& argument) {
  if constexpr (kParameterFor<Type> == Parameter::Day) {
    return ToLong(argument);
  } else {
    return argument;
  }
}

// The types are deduced from the function pointer, so changing a procedure's signature changes its
// entry with no edit to the table. A procedure taking a DayNumber and then a string is announced
// as Day, Text and is called with arguments 0 and 1; one without parameters gets an empty list.
template <typename... Types>
ExportedProcedure Export(std::string_view name, void (*procedure)(Types...)) {
  return {name, {kParameterFor<Types>...}, [procedure](const Arguments& arguments) {
            // Taken before the arguments are converted and held until the procedure returns or
            // throws.
            const ModuleLock lock;
            [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
              // Arguments are matched by position, and those beyond the last parameter are not
              // read. C++ does not fix the order in which they are converted, so no conversion may
              // depend on another.
              procedure(Convert<Types>(arguments.at(kIndex))...);
            }
            (std::index_sequence_for<Types...>());
          }};
}

}  // namespace

extern "C" {

void PRAVU_INIT(ErrorClass* errors, IniClass* ini) { pravu_module.INIT(errors, ini); }

void PRAVU_KILL() { pravu_module.KILL(); }

// NOLINTNEXTLINE(readability-function-size): it is one table.
const std::vector<ExportedProcedure>* PRAVU_PROCEDURES() {
  // Built at the first call and kept until the program ends or the module is unloaded, so the
  // pointer returned stays valid from one call to the next. A caller must not free it.
  static const std::vector<ExportedProcedure> procedures{
      // Concepts
      Export("PVU:BRWCPT", PVU::BRWCPT),
      Export("PVU:FRMCPT", PVU::FRMCPT),
      Export("PVU:SLCASC", PVU::SLCASC),
      Export("PRAVU:BRWCPTD", PRAVU::BRWCPTD),
      Export("PRAVU:FRMCPTD", PRAVU::FRMCPTD),
      Export("PRAVU:AYUDAPLT", PRAVU::AYUDAPLT),

      // Variables of a concept
      Export("PVU:SLCCVR", PVU::SLCCVR),
      Export("PVU:DUPCVR", PVU::DUPCVR),
      Export("PRAVU:WINCPTDEBUG", PRAVU::WINCPTDEBUG),
      Export("PVU:FRMCVR", PVU::FRMCVR),
      Export("PRAVU:WINSLCVAR", PRAVU::WINSLCVAR),

      // Variables of an employee
      Export("PVU:BRWVEP", PVU::BRWVEP),
      Export("PVU:FRMVEP", PVU::FRMVEP),
      Export("PRAVU:BRWEMV", PRAVU::BRWEMV),
      Export("PRAVU:FRMEMV", PRAVU::FRMEMV),

      // Accounting
      Export("PVU:BRWCCU", PVU::BRWCCU),
      Export("PVU:FRMCCU", PVU::FRMCCU),
      Export("PVU:FRMCPS", PVU::FRMCPS),
      Export("PRAVU:DUPCCU", PRAVU::DUPCCU),
      Export("PRAVU:WINCHGDUPCCU", PRAVU::WINCHGDUPCCU),

      // Cost centres
      Export("PVU:WINCCC", PVU::WINCCC),
      Export("PVU:BRWCCC", PVU::BRWCCC),
      Export("PVU:FRMCCC", PVU::FRMCCC),
      Export("PVU:REFCCC", PVU::REFCCC),
      Export("PVU:REFCCO", PVU::REFCCO),
      Export("OASIGNAR", OASIGNAR),
      Export("OASIGNAR_CCO", OASIGNAR_CCO),

      // Distribution
      Export("PVU:BRWDNOM", PVU::BRWDNOM),
      Export("PVU:FRMDNOM", PVU::FRMDNOM),
      Export("PVU:FRMDNOX", PVU::FRMDNOX),
      Export("PRAVU:FRMQTRC", PRAVU::FRMQTRC),

      // Groupings and classification
      Export("PRAVU:BRWCUG", PRAVU::BRWCUG),
      Export("PRAVU:FRMCUG", PRAVU::FRMCUG),
      Export("PRAVU:FRMCUGH", PRAVU::FRMCUGH),
      Export("PRAVU:WINCHGDTRV", PRAVU::WINCHGDTRV),
      Export("PRAVU:FRMQCLINF", PRAVU::FRMQCLINF),
      Export("PRAVU:WINCLA", PRAVU::WINCLA),

      // Catalogues
      Export("PVU:BRWTUR", PVU::BRWTUR),
      Export("PVU:FRMTUR", PVU::FRMTUR),
      Export("PVU:BRWMTR", PVU::BRWMTR),
      Export("PVU:FRMMTR", PVU::FRMMTR),
      Export("PVU:BRWHOR", PVU::BRWHOR),
      Export("PVU:FRMHOR", PVU::FRMHOR),
      Export("PVU:BRWHOR_HCP", PVU::BRWHOR_HCP),
      Export("PVU:BRWHCP", PVU::BRWHCP),
      Export("PVU:FRMHCP", PVU::FRMHCP),
      Export("PRAVU:BRWTCOT", PRAVU::BRWTCOT),
      Export("PRAVU:FRMTCOT", PRAVU::FRMTCOT),
      Export("PVU:BRWPCI", PVU::BRWPCI),
      Export("PVU:FRMPCI", PVU::FRMPCI),

      // Parameters
      Export("PVU:FRMVSY", PVU::FRMVSY),
      Export("PVU:ENVIOS", PVU::ENVIOS),
      Export("PVU:FRMDVT", PVU::FRMDVT),
  };
  return &procedures;
}

}  // extern "C"

}  // namespace pravu
