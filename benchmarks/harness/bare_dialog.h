#pragma once

#include <QDialog>

namespace pravu {

// The least that Qt can show for a browse: a dialog with a table of 16 columns.
class BareDialog : public QDialog {
 public:
  BareDialog();
};

}  // namespace pravu
