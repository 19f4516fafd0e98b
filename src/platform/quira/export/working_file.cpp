#include "quira/export/writers.h"

namespace pravu::exporting {

WorkingFile::WorkingFile() {
  if (!file_.open()) throw Failure(kNoWorkingFile);
}

std::string WorkingFile::Path() const { return file_.fileName().toStdString(); }

// The library wrote through a path of its own; this handle still reads the same file from its start.
void WorkingFile::CopyInto(QIODevice& file) {
  constexpr qint64 kPiece = 1 << 16;
  for (QByteArray piece; !(piece = file_.read(kPiece)).isEmpty();) file.write(piece);
  if (file_.error() != QFile::NoError) throw Failure("No se pudo leer el archivo temporal.");
}

}  // namespace pravu::exporting
