/*
 * Asks the user for a format and a path, then hands the job to the writer that the format's table
 * entry points to, or to Print where it has none. Writers send their bytes to an Output, which
 * holds back a failure until it is checked after a row or at the commit. The rows pass through a
 * wrapped for_each that makes those checks and moves the progress bar. The window closes only when
 * the export or the print reports success.
 */
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>

#include "quira/export/writers.h"
#include "runtime/text.h"
#include "vanto/files.h"
#include "vanto/window_manager.h"
#include "windows/dialogs.h"
#include "windows/qt/look.h"

namespace pravu {
namespace exporting {
namespace {

struct Format {
  const char* name;
  const char* description;
  const char* extension = "";
  void (*write)(const Job&, QIODevice& file) = nullptr;  // none for the printer
};

constexpr auto kFormats = std::to_array<Format>({
    {"HTML", "Página web", ".html", WriteHtml},
    {"EXCEL", "Hoja de cálculo", ".xlsx", WriteSpreadsheet},
    {"WORD", "Documento de texto", ".odt", WriteDocument},
    {"ASCII", "Texto separado", ".csv", WriteDelimited},
    {"XML", "Datos en XML", ".xml", WriteXml},
    {"PRT", "Impresora o PDF"},
});

// The file that an export replaces, for the writers to write into as the rows come. Qt's code is not to be unwound
// through, so a failure to write is kept until Check.
class Output : public QIODevice {
 public:
  // Opened for writing only, so readData has nothing to give and returns the error value.
  explicit Output(const std::string& path) : file_(path) { open(WriteOnly | Unbuffered); }

  bool isSequential() const override { return true; }

  void Check() const {
    if (failure_) std::rethrow_exception(failure_);
  }

  void Commit() {
    // A failure in the last bytes, written after the final row's check, surfaces here and keeps
    // file_ from being committed.
    Check();
    file_.Commit();
  }

 protected:
  qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }

  qint64 writeData(const char* data, qint64 size) override {
    // After the first failure nothing more is written, so the exception that is kept is the one
    // that began the trouble.
    if (failure_) return -1;
    try {
      file_.Write({data, static_cast<std::size_t>(size)});
      return size;
    } catch (const FileError&) {
      failure_ = std::current_exception();
      return -1;
    }
  }

 private:
  FileReplacement file_;
  std::exception_ptr failure_;
};

// The items of "1,2,3," or "HTML|EXCEL|".
std::vector<std::string> Items(std::string_view list, char terminator) {
  std::vector<std::string> items = Split(list, terminator);
  // The terminator after the last item leaves an empty piece, which is neither a column number nor
  // a format name.
  std::erase(items, "");
  return items;
}

bool MayWrite(const std::string& path) {
  return !QFileInfo::exists(qt::ToQt(path)) ||
         Confirm("Ya existe el archivo|" + path + "||¿Desea reemplazarlo?", "Exportar");
}

class ExportWindow : public WindowManager {
 public:
  ExportWindow(Job job, const std::vector<std::string>& formats, const std::string& path)
      : WindowManager("QUIRA:WinExpExcel"), job_(std::move(job)) {
    Layout("Exportar " + job_.title,  //
           Radios(LOC.FORMATO, "Formato :", Join(formats, "|")), Display(LOC.DESCRIPCION, "Salida :"),
           Row(Entry(LOC.ARCHIVO, "Archivo :").Required(), LookupButton("?Browse").Tip("Elegir el archivo")),
           Progress(LOC.AVANCE), Row(Stretch(), OkButton(), CancelButton()));
    OnAccepted(LOC.FORMATO, [this] { FollowFormat(); });
    OnAccepted("?Browse", [this] { ChoosePath(); });
    OnAccepted("?OK", [this] {
      Try([this] { TakeOk(); });
      LOC.AVANCE = 0;
    });
    // At least one format must be offered: at(0) throws on an empty list. FollowFormat comes after
    // both assignments because it reads the format and the path.
    LOC.FORMATO = std::ranges::count(formats, "EXCEL") > 0 ? "EXCEL" : formats.at(0);
    LOC.ARCHIVO = path;
    FollowFormat();
  }

 private:
  // FORMATO must hold a name from kFormats, as the search result is dereferenced directly; the
  // formats given to the window have to keep to those names.
  const Format& Chosen() const {
    return *std::ranges::find_if(kFormats, [this](const Format& each) { return LOC.FORMATO == each.name; });
  }

  std::filesystem::path ChosenPath() const { return Trim(LOC.ARCHIVO.AsText()); }

  // Brings the description, the enabled controls and the file's extension into line with the
  // chosen format. For EXCEL, "lista.csv" becomes "lista.xlsx", while "lista.v2" stays, since .v2
  // belongs to no format. A bare "lista" also becomes "lista.xlsx", because its empty extension
  // equals the printer's. The printer leaves the path as it was.
  void FollowFormat() {
    const Format& format = Chosen();
    LOC.DESCRIPCION = format.description;
    Enable(format.write != nullptr, {LOC.ARCHIVO, "?Browse"});
    if (!format.write) return;
    std::filesystem::path path = ChosenPath();
    const auto is_ours = [&path](const Format& each) { return SameText(path.extension().string(), each.extension); };
    // Without the has_filename test, an empty path would turn into a bare ".xlsx".
    if (path.has_filename() && std::ranges::any_of(kFormats, is_ours)) path.replace_extension(format.extension);
    LOC.ARCHIVO = path.string();
  }

  void ChoosePath() {
    const std::string masks = std::string(Chosen().description) + "|*" + Chosen().extension + "|Todos|*.*";
    if (const auto path = ChooseFile("Exportar", LOC.ARCHIVO.AsText(), masks, FileUse::Save)) LOC.ARCHIVO = *path;
  }

  void TakeOk() {
    if (!AcceptAll()) return;
    try {
      // False means that the user declined to replace the file or cancelled the print dialog; the
      // window then stays open for another try. When printing, the file's stem only names the
      // print job.
      if (Chosen().write ? SaveFile() : Print(WithProgress(), ChosenPath().stem())) Complete();
    } catch (const Failure& failure) {
      Message(failure.what(), "Exportar", Icon::Stop);
    } catch (const FileError& failure) {
      Message(failure.what(), "Exportar", Icon::Stop);
    }
  }

  bool SaveFile() {
    // A path may have been typed without an extension. It is completed before MayWrite, so the
    // question is about the file that will really be written.
    if (!ChosenPath().has_extension()) FollowFormat();
    const std::string path = ChosenPath();
    if (!MayWrite(path)) return false;
    Output file(path);
    // Checking after each row stops the export soon after a write fails, instead of reading the
    // rest of the list for nothing.
    Chosen().write(WithProgress([&file] { file.Check(); }), file);
    file.Commit();
    Message("Se exportó la lista al archivo|" + path, "Exportar", Icon::Information);
    return true;
  }

  // `after_each` follows each row's writing.
  Job WithProgress(const std::function<void()>& after_each = [] {}) {
    Job job = job_;
    // `after_each` is copied because the parameter may refer to a temporary, while `this` is kept
    // as a pointer, so the job must not outlive the window.
    job.for_each = [this, after_each](const std::function<void()>& visit) {
      const auto total = static_cast<double>(job_.count());
      double done = 0;
      job_.for_each([&] {
        visit();
        after_each();
        ++done;
        // With 200 rows counted, row 50 shows 25. Should more rows come than were counted, the
        // larger divisor holds the bar at 100, and it also avoids dividing by a count of zero.
        LOC.AVANCE = 100 * done / std::max(total, done);
        ShowProgress();
      });
      // Covers a list with no rows, or with fewer than were counted.
      LOC.AVANCE = 100;
      Redraw();
    };
    return job;
  }

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text FORMATO{*this, "FORMATO", 5};
    Text DESCRIPCION{*this, "DESCRIPCION", 30};
    Path ARCHIVO{*this, "ARCHIVO", 2000};
    Long AVANCE{*this, "AVANCE"};
  } LOC;

  Job job_;
};

}  // namespace
}  // namespace exporting

void QUIRA::WINEXPEXCEL(ExportedList list, const std::vector<std::string>& parameters, const std::string& path) {
  using exporting::Items;
  const std::vector<ListColumn> offered = std::exchange(list.columns, {});
  for (const std::string& number : Items(parameters.at(kExportColumns), ',')) {
    // Numbers count from 1 and also set the order: "3,1," exports the third column, then the
    // first. A number outside the offered columns makes at() throw.
    list.columns.push_back(offered.at(ToLong(number) - 1));
  }
  exporting::ExportWindow({std::move(list), parameters.at(kExportSeparator)}, Items(parameters.at(kExportFormats), '|'),
                          path)
      .Run();
}

}  // namespace pravu
