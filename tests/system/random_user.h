#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/user.h"

namespace pravu {

// Works whatever window is on top, in ways that depend only on the seed and on what the windows show. It types codes
// that the database held when it was made, and hostile text. Every path that it gives lies in `folder`, and it never
// prints.
class RandomUser : public QObject {
 public:
  RandomUser(User& user, unsigned seed, const std::filesystem::path& folder);

  // Does one thing, and says what.
  std::string Act();
  // One step towards closing every window.
  std::string Leave();

  std::size_t Below(std::size_t limit) { return random_() % limit; }
  template <typename List>
  auto OneOf(const List& list) {
    return *(std::begin(list) + Below(std::size(list)));
  }

 private:
  // Each says what it did, or nothing when the window has no such thing to do.
  std::string FillEntry();
  std::string FillFocusedEntry();
  std::string PressButton();
  std::string ChooseItem();
  std::string ClickRow();
  std::string WorkList();
  std::string PressKeys();
  std::string PressEnter();
  std::string TypeAnywhere();
  std::string Dismiss();
  std::string AnswerFileDialog();

  bool IsWeary();
  bool CaresToType();
  std::string Fill(QWidget& entry);
  std::string PlausibleText(const QWidget& entry);
  std::string ScratchPath();
  bool HoldsPath(const QObject& widget) const;
  // Null when the window on top has no usable widget of that class.
  template <typename Widget>
  Widget* Any();
  bool Chance(std::size_t percent) { return Below(100) < percent; }

  bool eventFilter(QObject* target, QEvent* event) override;

  User& user_;
  std::mt19937 random_;
  std::string folder_;
  bool paints_ = true;  // the windows that open next; few do, for it is slow
  // By column, and then those short enough to be codes.
  std::map<std::string, std::vector<std::string>> values_;
  std::vector<std::string> codes_;
};

}  // namespace pravu
