#include "quira/dialogs.h"
namespace pravu {
void QRA045(const std::vector<std::string>&, const std::vector<SecuredField>&) {}
}  // namespace pravu
