#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// Flat files, read and written whole.
namespace pravu {

// what() tells the user the path and the reason.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, const std::string& reason);
};

// A file that is missing from an existing folder reads as empty.
std::string ReadFile(const std::string& path);

// A file's new contents, which take the place of the old all at once on Commit. Until then, whatever happens to the
// process, the path keeps what it had.
class FileReplacement {
 public:
  // Contents that come in pieces, through Write.
  explicit FileReplacement(std::string path);
  FileReplacement(std::string path, std::string_view bytes);
  ~FileReplacement();

  void Write(std::string_view bytes);
  void Commit();

 private:
  class File;

  void WritePending();

  std::string path_;
  std::unique_ptr<File> file_;
  // Written in large pieces, by this class rather than by Qt, whose buffer hides the cause of a short write.
  std::string pending_;
};

}  // namespace pravu
