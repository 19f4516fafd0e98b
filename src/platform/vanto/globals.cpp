/*
 * Defines the process-wide records and each thread's own request and response.
 */
#include "vanto/globals.h"

#include "vanto/request.h"

namespace pravu {

Globals GLO;
SecurityGlobals QRA;

thread_local Request GLOBALREQUEST = Request::None;
thread_local Response GLOBALRESPONSE = Response::None;

}  // namespace pravu
