#pragma once

#include <QProcess>
#include <QStringList>
#include <string>

#include "harness/benchmark.h"
#include "support/x_server.h"

namespace pravu {

// A program of the build's, from its start until it has painted everything that it shows on a real X server.
class Program {
 public:
  Program(const XServer& x, const QString& name, const QStringList& arguments);

  // Each run starts the program anew, once the last one has gone.
  Trial Starting(std::string name);
  double Megabytes() const;

 private:
  QProcess process_;
};

}  // namespace pravu
