#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <string>

namespace pravu {

// A disk of `size` ("64k") at `place`, a new folder, for as long as it lives. Making one takes root.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& place, const std::string& size) : place_(place) {
    std::filesystem::create_directory(place);
    made_ = mount("pravu", place.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (made_) umount(place_.c_str());
  }

  bool IsMade() const { return made_; }

 private:
  std::filesystem::path place_;
  bool made_;
};

}  // namespace pravu
