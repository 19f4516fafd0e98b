#include "quira/guide.h"

#include <filesystem>

namespace pravu {

std::string AdministrationGuide() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program_folder = fs::read_symlink("/proc/self/exe", error).parent_path();
  const fs::path installed = (program_folder / PRAVU_INSTALLED_GUIDE).lexically_normal();
  // Named where it belongs, even if someone removed it.
  if (fs::exists(installed, error) || !fs::exists(PRAVU_CHECKOUT_GUIDE, error)) return installed;
  return PRAVU_CHECKOUT_GUIDE;
}

}  // namespace pravu
