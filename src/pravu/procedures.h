#pragma once

#include <string>

#include "runtime/dates.h"

// The exported procedures. Each takes GLOBALREQUEST and leaves GLOBALRESPONSE; exports.cpp lists them for the host.
namespace pravu {

// concepts/
namespace PVU {
void BRWCPT();
void FRMCPT();
void SLCASC();
}  // namespace PVU
namespace PRAVU {
void BRWCPTD(const std::string& type);
void FRMCPTD(const std::string& type);
void AYUDAPLT();
}  // namespace PRAVU

// variables/
namespace PVU {
void FRMCVR();
void SLCCVR();
void DUPCVR();
void BRWVEP();
void FRMVEP();
}  // namespace PVU
namespace PRAVU {
void WINSLCVAR();
void WINCPTDEBUG(const std::string& variable);
void BRWEMV();
void FRMEMV();
}  // namespace PRAVU

// accounting/
namespace PVU {
void BRWCCU();
void FRMCCU();
void FRMCPS();
void WINCCC();
void BRWCCC();
void FRMCCC();
void REFCCC();
void REFCCO();
}  // namespace PVU
namespace PRAVU {
void DUPCCU();
void WINCHGDUPCCU();
}  // namespace PRAVU
void OASIGNAR();
void OASIGNAR_CCO();

// distribution/
namespace PVU {
void BRWDNOM();
void FRMDNOM();
void FRMDNOX();
}  // namespace PVU
namespace PRAVU {
void FRMQTRC();
void BRWCUG();
void FRMCUG();
void FRMCUGH();
void WINCHGDTRV(const std::string& entity, const std::string& code, const std::string& description,
                const std::string& index, const std::string& current_value, const std::string& new_value,
                DayNumber since);
void FRMQCLINF();
void WINCLA();
}  // namespace PRAVU

// catalogues/
namespace PVU {
void BRWHOR();
void BRWHOR_HCP();
void FRMHOR();
void BRWHCP();
void FRMHCP();
void BRWTUR();
void FRMTUR();
void BRWMTR();
void FRMMTR();
void BRWPCI();
void FRMPCI();
}  // namespace PVU
namespace PRAVU {
void BRWTCOT();
void FRMTCOT();
}  // namespace PRAVU

// parameters/
namespace PVU {
void FRMVSY();
void ENVIOS();
void FRMDVT();
}  // namespace PVU

}  // namespace pravu
