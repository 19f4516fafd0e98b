/*
 * Serves each IniClass call with a short-lived QSettings that is already inside the wanted
 * section.
 */
#include "vanto/ini.h"

#include <QDir>
#include <QSettings>

#include "vanto/globals.h"

namespace pravu {
namespace {

class Section : public QSettings {
 public:
  // An absolute file name is used as it stands; any other is joined to GLO.PATH as it is at the
  // time of the call.
  Section(const std::string& file, std::string_view section)
      : QSettings(QDir(QString::fromStdString(GLO.PATH)).filePath(QString::fromStdString(file)), IniFormat) {
    beginGroup(section);
  }
};

}  // namespace

std::string IniClass::Fetch(std::string_view section, std::string_view name, std::string_view fallback) const {
  const QVariant value = Section(file_, section).value(name);
  // A hand-written value with commas is read as a list.
  return value.isValid() ? value.toStringList().join(',').toStdString() : std::string(fallback);
}

std::vector<std::string> IniClass::Names(std::string_view section) const {
  std::vector<std::string> names;
  for (const QString& name : Section(file_, section).allKeys()) names.push_back(name.toStdString());
  return names;
}

bool IniClass::Update(std::string_view section, std::string_view name, std::string_view value) {
  Section settings(file_, section);
  settings.setValue(name, QString::fromUtf8(value.data(), std::ssize(value)));
  // QSettings puts writes off, so sync forces this one now; otherwise status could report success
  // before the file was touched.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace pravu
