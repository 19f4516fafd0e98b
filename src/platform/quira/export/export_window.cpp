#include <QFileInfo>
#include <algorithm>
#include <array>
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
  QByteArray (*contents)(const Job&) = nullptr;  // none for the printer
};

constexpr auto kFormats = std::to_array<Format>({
    {"HTML", "Página web", ".html", ToHtml},
    {"EXCEL", "Hoja de cálculo", ".xlsx", ToSpreadsheet},
    {"WORD", "Documento de texto", ".odt", ToDocument},
    {"ASCII", "Texto separado", ".csv", ToDelimited},
    {"XML", "Datos en XML", ".xml", ToXml},
    {"PRT", "Impresora o PDF"},
});

// The items of "1,2,3," or "HTML|EXCEL|".
std::vector<std::string> Items(std::string_view list, char terminator) {
  std::vector<std::string> items = Split(list, terminator);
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
    LOC.FORMATO = std::ranges::count(formats, "EXCEL") > 0 ? "EXCEL" : formats.at(0);
    LOC.ARCHIVO = path;
    FollowFormat();
  }

 private:
  const Format& Chosen() const {
    return *std::ranges::find_if(kFormats, [this](const Format& each) { return LOC.FORMATO == each.name; });
  }

  std::filesystem::path ChosenPath() const { return Trim(LOC.ARCHIVO.AsText()); }

  void FollowFormat() {
    const Format& format = Chosen();
    LOC.DESCRIPCION = format.description;
    Enable(format.contents != nullptr, {LOC.ARCHIVO, "?Browse"});
    if (!format.contents) return;
    std::filesystem::path path = ChosenPath();
    const auto is_ours = [&path](const Format& each) { return SameText(path.extension().string(), each.extension); };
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
      if (Chosen().contents ? SaveFile() : Print(WithProgress(), ChosenPath().stem())) Complete();
    } catch (const Failure& failure) {
      Message(failure.what(), "Exportar", Icon::Stop);
    } catch (const FileError& failure) {
      Message(failure.what(), "Exportar", Icon::Stop);
    }
  }

  bool SaveFile() {
    if (!ChosenPath().has_extension()) FollowFormat();
    const std::string path = ChosenPath();
    if (!MayWrite(path)) return false;
    const QByteArray contents = Chosen().contents(WithProgress());
    FileReplacement(path, {contents.begin(), contents.end()}).Commit();
    Message("Se exportó la lista al archivo|" + path, "Exportar", Icon::Information);
    return true;
  }

  Job WithProgress() {
    Job job = job_;
    job.for_each = [this](const std::function<void()>& visit) {
      const auto total = static_cast<double>(job_.count());
      double done = 0;
      job_.for_each([&] {
        visit();
        ++done;
        LOC.AVANCE = 100 * done / std::max(total, done);
        ShowProgress();
      });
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
    list.columns.push_back(offered.at(ToLong(number) - 1));
  }
  exporting::ExportWindow({std::move(list), parameters.at(kExportSeparator)}, Items(parameters.at(kExportFormats), '|'),
                          path)
      .Run();
}

}  // namespace pravu
