#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/control.h"

// The small standard windows. None may be shown while a transaction is open.
namespace pravu {

enum class Answer { Ok, Yes, No, Cancel };

// "|" in the text starts a new line. Esc and the close box give the last answer; Enter gives `preferred`, or the first.
// `details`, such as the engine's own words, are for whoever supports the user: they stay behind a "Detalles" button,
// lines and all.
Answer Message(std::string_view text, std::string_view caption = {}, Icon icon = Icon::None,
               const std::vector<Answer>& answers = {Answer::Ok}, std::optional<Answer> preferred = {},
               std::string_view details = {});

// A question to be answered yes or no; true for yes.
bool Confirm(std::string_view question, std::string_view caption, Answer preferred = Answer::No);

// The user chose to end the program. It unwinds every open window, up to the host.
struct Halt : std::exception {};

// Tells of a failure and offers to go on, or to end the program by throwing Halt. `details` are as for Message.
void Stop(std::string_view text, std::string_view details = {});

struct MenuItem {
  std::string text;
  Icon icon = Icon::None;
  bool separated = false;  // a line follows it
};

// The item chosen, if any.
std::optional<std::size_t> PopupMenu(const std::vector<MenuItem>& items);

enum class FileUse { Open, Save };

// `masks` pairs descriptions with patterns: "Textos|*.txt|Todos|*.*". It never changes the current directory, and does
// not ask before an existing file is chosen for saving.
std::optional<std::string> ChooseFile(std::string_view title, std::string_view proposed, std::string_view masks,
                                      FileUse use = FileUse::Open);

void SetClipboard(std::string_view text);

// Says, in the status bar of this thread's window in front, what the program is waiting for, and paints it at once.
// Without a text, that window shows its own status again.
void TellWaiting(std::optional<std::string_view> text);

}  // namespace pravu
