/*
 * Fills a table of 20 rows with labelled cells and shows it from the constructor, so that building
 * the object is all that opening takes.
 */
#include "harness/bare_dialog.h"

#include <QTableWidget>
#include <QVBoxLayout>

namespace pravu {

BareDialog::BareDialog(QSize size) {
  auto* table = new QTableWidget(20, 16);
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      table->setItem(row, column, new QTableWidgetItem(QString("Celda %1.%2").arg(row).arg(column)));
    }
  }
  (new QVBoxLayout(this))->addWidget(table);
  resize(size);
  show();
}

}  // namespace pravu
