#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <map>
#include <memory>
#include <string>

#include "quira/export/writers.h"
#include "runtime/text.h"

namespace pravu::exporting {
namespace {

constexpr std::size_t kWidestColumn = 60;

// The library prints numbers by the thread's locale, and a decimal comma would spoil the file.
class NeutralLocale {
 public:
  NeutralLocale() = default;
  NeutralLocale(const NeutralLocale&) = delete;
  NeutralLocale& operator=(const NeutralLocale&) = delete;
  ~NeutralLocale() { freelocale(uselocale(before_)); }

 private:
  locale_t before_ = uselocale(newlocale(LC_ALL_MASK, "C", nullptr));
};

// What the user can do something about is said in Spanish; anything else only a developer could mend.
std::string Cause(lxw_error error) {
  switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return "No hay memoria suficiente.";
    case LXW_ERROR_CREATING_XLSX_FILE:
      return "No se pudo crear el archivo: revise que la carpeta exista y que pueda escribir en ella.";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
      return "No se pudo usar un archivo temporal: revise el espacio libre del disco.";
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return "No se pudo escribir el archivo: revise el espacio libre del disco.";
    default:
      return lxw_strerror(error);
  }
}

void Check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw Failure("No se pudo armar la hoja de cálculo.|" + Cause(error));
}

// One sheet. Each row leaves memory when the next is begun.
class Workbook {
 public:
  Workbook(const std::string& path, const std::vector<ListColumn>& columns) : columns_(columns) {
    lxw_workbook_options options{.constant_memory = LXW_TRUE};
    book_.reset(workbook_new_opt(path.c_str(), &options));
    sheet_ = book_ ? workbook_add_worksheet(book_.get(), "Datos") : nullptr;
    if (!sheet_) throw Failure(kNoWorkingFile);

    lxw_format* bold = workbook_add_format(book_.get());
    format_set_bold(bold);
    for (lxw_col_t i = 0; const ListColumn& column : columns) {
      const std::size_t width = std::max(Length(column.header), std::min(column.picture.Width(), kWidestColumn)) + 2;
      Check(worksheet_set_column(sheet_, i, i, static_cast<double>(width), FormatFor(column.picture)));
      Check(worksheet_write_string(sheet_, 0, i++, column.header.c_str(), bold));
    }
    worksheet_freeze_panes(sheet_, 1, 0);
  }

  void AddRow() {
    ++row_;
    for (lxw_col_t i = 0; const ListColumn& column : columns_) {
      const bool is_number =
          column.picture.Kind() == Picture::Type::Number && !column.field->IsText() && !column.field->IsMisfit();
      Check(is_number ? worksheet_write_number(sheet_, row_, i, column.field->AsNumber(), nullptr)
                      : worksheet_write_string(sheet_, row_, i, CellText(column).c_str(), nullptr));
      ++i;
    }
  }

  void Close() { Check(workbook_close(book_.release())); }

 private:
  // Columns share equal formats: the library would look a duplicate up again at every cell.
  lxw_format* FormatFor(const Picture& picture) {
    const std::string pattern = picture.Kind() == Picture::Type::Number ? picture.Format(0) : "@";
    lxw_format*& format = formats_[pattern];
    if (!format) {
      format = workbook_add_format(book_.get());
      format_set_num_format(format, pattern.c_str());
    }
    return format;
  }

  const std::vector<ListColumn>& columns_;
  // Only closing a workbook lets go of its working files.
  std::unique_ptr<lxw_workbook, decltype(&workbook_close)> book_{nullptr, workbook_close};
  lxw_worksheet* sheet_;
  std::map<std::string, lxw_format*> formats_;
  lxw_row_t row_ = 0;
};

}  // namespace

void WriteSpreadsheet(const Job& job, QIODevice& file) {
  WorkingFile packed;
  const NeutralLocale locale;
  Workbook workbook(packed.Path(), job.columns);
  job.for_each([&workbook] { workbook.AddRow(); });
  workbook.Close();
  packed.CopyInto(file);
}

}  // namespace pravu::exporting
