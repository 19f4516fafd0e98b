// Usage: pictures FOLDER
// Photographs every window of the tour into FOLDER/pictures, and writes the page that shows them, FOLDER/windows.md.

#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/sample.h"
#include "host/session.h"
#include "quira/security.h"
#include "runtime/dates.h"
#include "storage/database.h"
#include "support/test_application.h"
#include "tour.h"
#include "vanto/dictionary.h"
#include "vanto/globals.h"

namespace pravu {
namespace {

// Left, top, right and bottom. The 26 at the top hold the title, so a window of 400 by 300 gives a
// picture of 402 by 327.
constexpr QMargins kFrame(1, 26, 1, 1);
constexpr QColor kFrameColour(0x3C, 0x4A, 0x5A);

// Without a screen there is no window manager to draw the title.
QPixmap Framed(QWidget& window) {
  const QSize size = window.size().grownBy(kFrame);
  // The pixmap is measured in device pixels but painted in the window's units: at a ratio of 2,
  // 402 by 327 becomes 804 by 654 pixels.
  QPixmap picture(size * window.devicePixelRatio());
  picture.setDevicePixelRatio(window.devicePixelRatio());
  picture.fill(kFrameColour);
  QPainter painter(&picture);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, size.width(), kFrame.top()), Qt::AlignCenter, window.windowTitle());
  painter.drawPixmap(kFrame.left(), kFrame.top(), window.grab());
  return picture;
}

// Reports a failure and returns false instead of throwing, so one broken window doesn't end the
// tour.
bool Take(const Shot& shot, const std::filesystem::path& file) {
  User user;
  try {
    for (const Step& step : shot.steps) step(user);
    if (!Framed(user.Top()).save(file.c_str())) throw std::runtime_error("could not write the picture");
    user.CloseWindow();
    return true;
  } catch (const std::exception& error) {
    std::cerr << shot.file << ": " << error.what() << '\n';
    return false;
  }
}

bool TakeAll(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "pictures");
  std::ofstream page(folder / "windows.md");
  page << "# The windows\n\nEvery window, on the sample company. `scripts/pictures` makes this page and its pictures "
          "again, from the table in\n`tests/pictures/tour.cpp`.\n";
  bool whole = true;
  for (const Chapter& chapter : Tour()) {
    page << "\n## " << chapter.title << '\n';
    for (const Shot& shot : chapter.shots) {
      const std::string file = "pictures/" + shot.file + ".png";
      // &= always calls Take, where && would skip all windows after the first failure.
      whole &= Take(shot, folder / file);
      page << '\n' << shot.caption << ":\n\n![" << shot.file << "](" << file << ")\n";
    }
  }
  // Flushing here brings a failed write into the result; the destructor would close the file
  // without a word.
  return whole && page.flush();
}

// The same user, names and paths each time, so that a picture changes only when its window does.
void SignOnToTheSample() {
  // The function fills the new database, with the user first and then the sample.
  storage::Open("muestra.db", DictionarySchema(), [] {
    AddAdministrator("ANA", "01");
    LoadSample();
  });
  SignOn("ANA");
  QRA.CNFOPCION = Version();
}

}  // namespace
}  // namespace pravu

int main(int argc, char** argv) {
  using namespace pravu;
  if (argc != 2) {
    std::cerr << "Usage: pictures FOLDER\n";
    return EXIT_FAILURE;
  }
  // Made absolute before the working folder changes, or a relative FOLDER would end up in the
  // scratch folder and vanish with it.
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  const TestApplication application;
  // Dates and times in the windows come out the same on every run.
  const FixedClock clock(DayOf(2024, 3, 15), TimeOf(10, 30));
  const QTemporaryDir scratch;
  // muestra.db is opened by its bare name, so it lands here and no changing path shows in a
  // picture.
  std::filesystem::current_path(scratch.path().toStdString());
  SignOnToTheSample();
  const bool whole = TakeAll(folder);
  // Closes the database while its folder still exists; scratch removes the folder on return.
  storage::Close();
  return whole ? EXIT_SUCCESS : EXIT_FAILURE;
}
