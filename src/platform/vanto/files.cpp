/*
 * Reads flat files whole and replaces them through a QSaveFile, whose commit puts the new contents
 * in place. Paths pass CheckedPath before they are opened, and failures reach the caller as a
 * FileError with a Spanish reason. FileReplacement gathers pieces in pending_ and writes them out
 * once enough have gathered.
 */
#include "vanto/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <utility>

namespace pravu {
namespace {

// Reading a pipe or a device might never end, and replacing one would destroy it.
QString CheckedPath(const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  if (path.empty()) throw FileError(path, "Falta el nombre del archivo.");
  if (!file.dir().exists()) throw FileError(path, "La carpeta no existe.");
  // A missing file passes, since ReadFile takes it as empty and FileReplacement creates it.
  if (file.exists() && !file.isFile()) throw FileError(path, "No es un archivo.");
  return file.filePath();
}

// The system words its failures in English. These are the ones that a user can do something about.
constexpr auto kCauses = std::to_array<std::pair<int, const char*>>({
    {EACCES, "falta permiso sobre el archivo o su carpeta"},
    {EROFS, "el disco es de solo lectura"},
    {ENOSPC, "el disco está lleno"},
    {EDQUOT, "se agotó la cuota de disco"},
    {ENAMETOOLONG, "el nombre es demasiado largo"},
});

[[noreturn]] void Fail(const std::string& path, std::string what, const QFileDevice& file) {
  for (const auto& [code, cause] : kCauses) {
    // QFileDevice gives the system's error code only as text, so the cause is found by comparing
    // that text with the system's wording of each code.
    if (file.errorString() == qt_error_string(code)) what += std::string(": ") + cause;
  }
  throw FileError(path, what + ".");
}

}  // namespace

FileError::FileError(const std::string& path, const std::string& reason)
    : std::runtime_error("No se pudo usar el archivo " + path + "|" + reason) {}

std::string ReadFile(const std::string& path) {
  QFile file(CheckedPath(path));
  if (!file.exists()) return {};
  // readAll returns what it got even when it fails, so the error state, not the bytes, tells a
  // failure from an empty file.
  const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  if (file.error() != QFile::NoError) Fail(path, "No se deja leer", file);
  return bytes.toStdString();
}

class FileReplacement::File : public QSaveFile {
  using QSaveFile::QSaveFile;
};

namespace {

// A disk that fills part way through cuts the write short without saying why; only the next attempt does.
bool WriteAll(QFileDevice& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const qint64 written = file.write(bytes.data(), std::ssize(bytes));
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

FileReplacement::FileReplacement(std::string path)
    : path_(std::move(path)), file_(std::make_unique<File>(CheckedPath(path_))) {
  if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(path_, "No se deja escribir", *file_);
}

FileReplacement::FileReplacement(std::string path, std::string_view bytes) : FileReplacement(std::move(path)) {
  // A disk without room already fails here, before the caller reaches Commit.
  Write(bytes);
  WritePending();
}

// Defined where File is complete, as unique_ptr needs to delete it; without a Commit, QSaveFile
// then discards what was written.
FileReplacement::~FileReplacement() = default;

void FileReplacement::Write(std::string_view bytes) {
  constexpr std::size_t kPiece = std::size_t{256} * 1024;
  pending_.append(bytes);
  // Pieces of 100 KiB go out together at the third, when 300 KiB passes the limit of 256.
  if (pending_.size() >= kPiece) WritePending();
}

void FileReplacement::WritePending() {
  if (!WriteAll(*file_, pending_)) Fail(path_, "No se deja escribir", *file_);
  pending_.clear();
}

void FileReplacement::Commit() {
  WritePending();
  if (!file_->commit()) Fail(path_, "No se deja reemplazar", *file_);
}

}  // namespace pravu
