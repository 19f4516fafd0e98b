/*
 * Builds message boxes from ordinary layout controls and runs each as a Window. Message, Confirm
 * and Stop all end in AskUser, which returns the position of the chosen button; Message turns that
 * position back into an Answer, and Stop turns position 0 into a Halt.
 */
#include <array>

#include "runtime/text.h"
#include "windows/dialogs.h"
#include "windows/window.h"

namespace pravu {
namespace {

// More would not fit on the screen.
constexpr std::size_t kLongestMessage = 2000;

// Indexed by the numeric value of Answer, so the order must match that enum.
constexpr std::array kAnswerTexts{"&Aceptar", "&Sí", "&No", "&Cancelar"};

// The button pressed; the last one when the box is closed otherwise.
std::size_t AskUser(std::string_view text, std::string_view details, std::string_view caption, Icon icon,
                    const std::vector<std::string>& texts, std::size_t preferred) {
  Controls buttons;
  Controls on_request;
  if (!details.empty()) {
    buttons.push_back(Button("?ShowDetails", "&Detalles"));
    on_request.push_back(Label(Left(details, kLongestMessage)).Name("?Details").As(Control::Role::Quoted));
  }
  buttons.push_back(Stretch());
  // Where the answers begin: 2 after the details button and the stretch, 1 after the stretch
  // alone.
  const std::size_t first_answer = buttons.size();
  // The answers share one name, so below they are reached by position.
  for (const std::string& each : texts) buttons.push_back(Button("?Answer", each));
  // With no texts `at` throws here, so the subtraction that sets `answer` cannot wrap round.
  buttons.at(first_answer + preferred).As(Control::Role::Default);

  Window box;
  box.Layout(std::string(caption.empty() ? "PRAVU" : caption),
             Row(Symbol(icon), Label(Left(text, kLongestMessage)).Name("?Message").As(Control::Role::Quoted)),
             on_request, Row(buttons).As(Control::Role::Answers).Name("?Answers"));
  box.HideStatusBar();
  if (!details.empty()) {
    box.Show(false, {"?Details"});
    // Passing the current hidden flag makes each press reverse it.
    box.OnAccepted("?ShowDetails", [&box] { box.Show(box.Find("?Details").hidden, {"?Details"}); });
  }

  // Stands unless an answer button is pressed, so closing the box in another way gives the last
  // answer.
  std::size_t answer = texts.size() - 1;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Control& button = box.Find("?Answers").children[first_answer + i];
    if (i == preferred) box.Focus(button);
    box.OnAccepted(button, [&, i] {
      answer = i;
      box.Close();
    });
  }
  box.Ask();
  return answer;
}

}  // namespace

Answer Message(std::string_view text, std::string_view caption, Icon icon, const std::vector<Answer>& answers,
               std::optional<Answer> preferred, std::string_view details) {
  std::vector<std::string> texts;
  std::size_t first_focus = 0;
  for (const Answer answer : answers) {
    // An absent preference equals no answer, which leaves the first one preferred.
    if (answer == preferred) first_focus = texts.size();
    texts.emplace_back(kAnswerTexts.at(static_cast<std::size_t>(answer)));
  }
  return answers.at(AskUser(Replace(text, "|", "\n"), details, caption, icon, texts, first_focus));
}

bool Confirm(std::string_view question, std::string_view caption, Answer preferred) {
  return Message(question, caption, Icon::Question, {Answer::Yes, Answer::No}, preferred) == Answer::Yes;
}

void Stop(std::string_view text, std::string_view details) {
  // Continuing is both preferred and last, so Enter and Esc alike keep the program running.
  if (AskUser(text, details, "Proceso detenido", Icon::Stop, {"&Terminar el programa", "&Continuar"}, 1) == 0) {
    throw Halt();
  }
}

}  // namespace pravu
