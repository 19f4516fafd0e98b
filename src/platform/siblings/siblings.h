#pragma once

// The neighbouring modules' selection browses. Each is called with Request::Select and the code to start from in its
// table's buffer; on Response::Completed the chosen row is in that buffer, and otherwise the buffer is as it was.
namespace pravu {

namespace TSK {
void SLCCPT();  // concepts
void SLCEMP();  // employees
void BRWAGC();  // concept groupings
void BRWAGR();  // employee groupings: leaves the grouping in AGR and its value in AGD
void BRWTMT();  // motives for a change of structure
}  // namespace TSK

namespace GARUN {
void BRWPLT();  // policies of the type in GLO.TIPOPLT; all when it is blank
}  // namespace GARUN

namespace DORAVEL {
void BRWRSI();  // union relations
void BRWREL();  // labour relations
void BRWOFI();  // jobs
void BRWCCF();  // compensation funds
}  // namespace DORAVEL

namespace BOSKEN {
void SLCNOM();  // payrolls
void BRWTNM();  // payroll types
void BRWCNM();  // payroll classes
void BRWTVA();  // vacation classes
void BRWCLD();  // day classes
void BRWENV();  // envíos
}  // namespace BOSKEN

namespace SELVO {
void BRWCTB();  // contract types
}  // namespace SELVO

// A primed company that is blank means the user's.
namespace HUXL0 {
void BRWDTS();  // shared codes of the primed index
void BRWDTX();  // codes of the primed index and company
void BRWTRC();  // structure indexes of the primed company
void BRWPUC();  // accounts
void BRWPRO();  // third parties
void SLCEPR();  // companies
}  // namespace HUXL0

namespace HUXLC {
void BRWCBT();  // vouchers of the primed company
}  // namespace HUXLC

namespace HUXL2 {
void BRWBCO();  // bank branches, in BCU
}  // namespace HUXL2

}  // namespace pravu
