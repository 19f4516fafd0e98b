#pragma once

#include <string>

namespace pravu {

// The administrator's guide, for the messages that send her to it: the copy installed with the program or, where it
// was not installed, the checkout's that built it.
std::string AdministrationGuide();

}  // namespace pravu
