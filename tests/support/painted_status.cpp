/*
 * Notes the text of the ?Status labels as they are painted, through an event filter on the whole
 * application. qApp has to exist when a PaintedStatus is made and when it goes.
 */
#include "support/painted_status.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace pravu {

class PaintedStatus::Filter : public QObject {
 public:
  Filter() { qApp->installEventFilter(this); }
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;
  ~Filter() override { qApp->removeEventFilter(this); }

  std::vector<std::string> texts;

 private:
  bool eventFilter(QObject* target, QEvent* event) override {
    const auto* label = qobject_cast<QLabel*>(target);
    if (event->type() != QEvent::Paint || !label || label->objectName() != "?Status") return false;
    const std::string text = label->text().toStdString();
    // Painting A, A, B, A is kept as A, B, A.
    if (!text.empty() && (texts.empty() || texts.back() != text)) texts.push_back(text);
    // False lets the event go on to its target.
    return false;
  }
};

PaintedStatus::PaintedStatus() : filter_(std::make_unique<Filter>()) {}

PaintedStatus::~PaintedStatus() = default;

const std::vector<std::string>& PaintedStatus::Texts() const { return filter_->texts; }

}  // namespace pravu
