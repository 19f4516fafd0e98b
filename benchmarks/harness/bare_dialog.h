#pragma once

#include <QDialog>

namespace pravu {

// The least that Qt can show for a browse: a dialog of that size with a table of 16 columns.
class BareDialog : public QDialog {
 public:
  explicit BareDialog(QSize size = {900, 500});
};

}  // namespace pravu
