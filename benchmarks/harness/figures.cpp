/*
 * Keeps the benchmarks' figures in one list for the whole process and prints them as a padded
 * table. Report appends in the order of the calls; PrintFigures makes a row of cells from the
 * headings and from each figure, pads column by column, then judges the figures. The list is not
 * cleared by printing, so a second call shows the same rows again.
 */
#include "harness/figures.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

namespace pravu {
namespace {

struct Heading {
  const char* text;
  bool right_aligned;
};

constexpr std::array<Heading, 7> kHeadings{{{"Figure", false},
                                            {"Measured", true},
                                            {"Floor", true},
                                            {"", false},
                                            {"Ratio", true},
                                            {"Target", true},
                                            {"", false}}};

using Line = std::array<QString, kHeadings.size()>;

std::vector<Figure> figures;

// A ceiling takes precedence over a ratio, and one of the two must be set: value() throws when
// both are missing. The limit itself passes: with times_floor 3 and a floor of 20, 60 is met and
// 60.1 is missed.
bool IsMet(const Figure& figure) {
  return figure.value <= (figure.ceiling ? *figure.ceiling : figure.times_floor.value() * figure.floor);
}

Line LineOf(const Figure& figure) {
  const QString unit = QString::fromStdString(" " + figure.unit);
  // The choice of decimals goes by the unrounded value: 9.999 prints as 10.00, but 12.34 as 12.3.
  const auto amount = [&](double value) { return QString::number(value, 'f', value < 10 ? 2 : 1) + unit; };
  return {QString::fromStdString(figure.name),
          amount(figure.value),
          amount(figure.floor),
          QString::fromStdString(figure.floor_name),
          figure.floor == 0 ? QString("—") : QString::number(figure.value / figure.floor, 'f', 2) + "×",
          figure.ceiling ? QString::number(*figure.ceiling) + unit : QString::number(*figure.times_floor) + "×",
          IsMet(figure) ? "ok" : "MISSED"};
}

void Align(std::vector<Line>& lines, std::size_t column) {
  qsizetype width = 0;
  for (const Line& line : lines) width = std::max(width, line[column].size());
  for (Line& line : lines) {
    QString& cell = line[column];
    cell = kHeadings[column].right_aligned ? cell.rightJustified(width) : cell.leftJustified(width);
  }
}

}  // namespace

void Report(Figure figure) { figures.push_back(std::move(figure)); }

bool PrintFigures(std::ostream& out) {
  // The first line is reserved for the headings, so that Align counts them in the widths too.
  std::vector<Line> lines(1);
  std::ranges::transform(kHeadings, lines.front().begin(), &Heading::text);
  std::ranges::transform(figures, std::back_inserter(lines), LineOf);
  for (std::size_t column = 0; column < kHeadings.size(); ++column) Align(lines, column);
  for (const Line& line : lines) {
    out << QStringList(line.begin(), line.end()).join("  ").trimmed().toStdString() << '\n';
  }
  // all_of is true of an empty list, hence the separate test.
  return !figures.empty() && std::ranges::all_of(figures, IsMet);
}

}  // namespace pravu
