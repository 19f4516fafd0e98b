/*
 * Defines the shared table of libraries; each entry gives only a name, so it starts as not
 * running, with null managers, until its INIT is called.
 */
#include "siblings/libraries.h"

namespace pravu {

std::array<Library, 11> libraries{{{"VANTO"},
                                   {"DORAVEL"},
                                   {"BOSKEN"},
                                   {"TESKI"},
                                   {"SELVO"},
                                   {"NIFTA"},
                                   {"GARUN"},
                                   {"HUXL0"},
                                   {"HUXLC"},
                                   {"QUIRA"},
                                   {"HUXL2"}}};

}  // namespace pravu
