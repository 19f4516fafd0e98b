/*
 * Drives real windows and message boxes through a simulated user and checks focus, accepted
 * values, painting and answers. A test lays out controls over the fields of `LOC` or the queue
 * `Q`, sets handlers and starting values, and then calls `Open`, which starts the window and
 * returns while it is still up. Keys and clicks go through `user`, and the results are read from
 * the widgets, from the fields, or from `accepted`, where `Watch` notes control names in the order
 * of acceptance.
 */
#include "windows/window.h"

#include <gmock/gmock.h>

#include <QFocusFrame>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTreeWidget>
#include <chrono>
#include <thread>

#include "support/user.h"
#include "windows/dialogs.h"

namespace pravu {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Windows : public testing::Test {
 protected:
  void Open() {
    user.Start([this] { window.Ask(); });
  }

  // Notes each time that one of these is accepted.
  void Watch(const ControlRefs& controls) {
    for (const ControlRef& control : controls) {
      // The control is captured by copy, because the loop's reference ends before the handler
      // runs.
      window.OnAccepted(control, [this, control] { accepted.push_back(control.Name()); });
    }
  }

  struct Locals : Record {
    Locals() : Record("LOC") {}
    Text CODE{*this, "CODE", 4};
    Text NOTE{*this, "NOTE", 40};
    Byte COUNT{*this, "COUNT"};
    Byte FLAG{*this, "FLAG"};
    Real RATE{*this, "RATE"};
    Long DAY{*this, "DAY"};
  } LOC;

  struct Rows : Queue {
    Rows() : Queue("Q") {}
    Text NAME{*this, "NAME", 10};
    Byte MARK{*this, "MARK"};
    Short LEVEL{*this, "LEVEL"};
  } Q;

  // Members are destroyed in reverse order, so `user` goes before `window`, and both go before the
  // records whose fields the controls refer to.
  std::vector<std::string> accepted;
  Window window;
  User user;
};

TEST_F(Windows, AWindowKeepsToTheHeightOfItsControlsAndRingsTheFocus) {
  window.Layout("Ficha", Check(LOC.FLAG, "Con nota"), Group("Nota", Entry(LOC.NOTE, "Texto :")).Name("?Note"));
  // Ticking the box makes FLAG non-blank and so hides the group; clearing it shows the group
  // again.
  window.OnAccepted(LOC.FLAG, [this] { window.Show(LOC.FLAG.IsBlank(), {"?Note"}); });
  Open();
  const int whole = user.Top().height();
  const auto toggle = [this] {
    user.Press(LOC.FLAG);
    user.Settle();
    return user.Top().height();
  };
  EXPECT_LT(toggle(), whole);
  EXPECT_EQ(toggle(), whole);
  user.MakeTaller(50);
  // This third press hides the group once more, yet the height stays: a window that the user has
  // made taller does not shrink back to its controls.
  EXPECT_EQ(toggle(), whole + 50);
  EXPECT_EQ(user.Top().findChild<QFocusFrame*>()->widget(), user.Top().focusWidget());
}

TEST_F(Windows, AListScrollsSidewaysOnlyWhenItsColumnsCannotBeMadeToFit) {
  LOC.NOTE = "Auxilio de transporte y de alimentación";
  Q.NAME = "1010";
  Q.Add();
  window.Layout("Lista",
                List("?List", Q, {{Q.NAME, "Código"}, {LOC.NOTE, "Nota"}, {LOC.NOTE, "Otra"}, {Q.LEVEL, "Nivel"}}));
  Open();
  const QTreeWidget& list = *user.Top().findChild<QTreeWidget*>();
  const int opened = user.Top().width();
  // Columns give way down to 80 percent of the opening width, but at half of it the scroll bar has
  // to appear. The final 100 checks that it goes away again.
  for (const auto& [percent, scrolls] : {std::pair(150, false), {80, false}, {50, true}, {100, false}}) {
    user.Top().resize(opened * percent / 100, user.Top().height());
    user.Settle();
    EXPECT_EQ(list.horizontalScrollBar()->isVisible(), scrolls) << percent;
  }
}

TEST_F(Windows, AListSortedByAHeaderHasRoomForItsArrow) {
  window.Layout("Lista", List("?List", {{LOC.CODE, "Comprobante"},
                                        ListColumn(LOC.NOTE, "Nota").Under("Naturaleza"),
                                        ListColumn(LOC.COUNT, "Fuente").Under("Naturaleza")}));
  // The sorting is set on the content before the window opens, so that the header is built with
  // it.
  ListContent& content = window.Find("?List").list;
  content.sorts_by_header = true;
  content.sorted_column = 0;
  Open();
  const QHeaderView& header = *user.Top().findChild<QTreeWidget*>()->header();
  ASSERT_TRUE(header.isSortIndicatorShown());
  // Whichever column it sorts by, and however short the values.
  for (int column = 0; column < header.count(); ++column) {
    QStyleOptionHeader arrowed;
    arrowed.initFrom(&header);
    // The style takes the arrow's room off the label's width only for a horizontal header, so
    // without this flag the check would measure too much space.
    arrowed.state |= QStyle::State_Horizontal;
    arrowed.rect = QRect(0, 0, header.sectionSize(column), header.height());
    arrowed.sortIndicator = QStyleOptionHeader::SortDown;
    const QString caption = header.model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_GE(header.style()->subElementRect(QStyle::SE_HeaderLabel, &arrowed, &header).width(),
              header.fontMetrics().size(0, caption).width())
        << caption.toStdString();
  }
}

TEST_F(Windows, AnEntryIsAcceptedOnlyWhenEditedAndLeft) {
  window.Layout("W", Entry(LOC.CODE), Entry(LOC.NOTE), OkButton());
  Watch({LOC.CODE, LOC.NOTE, "?OK"});
  Open();
  // The tab leaves CODE unedited, which must not accept it. NOTE has been edited but not left yet,
  // so nothing is noted so far.
  user.Write("\tñandú");
  EXPECT_THAT(accepted, IsEmpty());
  user.Keys("Return");
  // Return accepts the edited entry before it presses the button, so the button's handler finds
  // NOTE already stored.
  EXPECT_THAT(accepted, ElementsAre("?LOC:NOTE", "?OK"));
  EXPECT_EQ(LOC.NOTE.AsText(), "ñandú");
}

TEST_F(Windows, WhatThePictureCannotReadIsRefusedAtTheEntry) {
  window.Layout("W", Entry(LOC.CODE), Entry(LOC.COUNT), Entry(LOC.RATE).Picture("@n6.2"),
                Entry(LOC.DAY).Picture("@d6."), OkButton());
  Watch({"?OK"});
  LOC.COUNT = LOC.RATE = 7;
  LOC.DAY = DayOf(2024, 1, 1);
  const Image before = LOC.Bytes();
  Open();
  // Each text breaks a different limit: 256 is one more than a byte holds, 1.234 has three
  // decimals where the picture has two, -1 has a sign that the picture does not provide for, and
  // 30 February does not exist.
  const std::pair<ControlRef, std::string> cases[] = {{LOC.CODE, "Ω"},     {LOC.COUNT, "256"}, {LOC.COUNT, "1x"},
                                                      {LOC.RATE, "1.234"}, {LOC.RATE, "-1"},   {LOC.DAY, "30.02.2024"}};
  for (const auto& [entry, text] : cases) {
    SCOPED_TRACE(text);
    const std::string shown = user.Value(entry);
    user.Type(entry, text);
    user.Press("Aceptar");
    // A refusal leaves the focus and the typed text in place for correction, explains itself in
    // the status line, and does not touch the record's bytes.
    EXPECT_EQ(user.Focused(), entry.Name());
    EXPECT_EQ(user.Value(entry), text);
    EXPECT_NE(user.Value("?Status"), "");
    EXPECT_EQ(LOC.Bytes(), before);
    // The valid text is put back, or this entry would also block the cases that follow.
    user.Type(entry, shown);
  }
  EXPECT_THAT(accepted, IsEmpty());
}

TEST_F(Windows, ANarrowEntryKeepsAValueThatWasNotEdited) {
  // CODE and RATE are given values wider than their pictures, so what is shown is not the whole
  // value.
  window.Layout("W", Entry(LOC.CODE).Picture("@s2"), Entry(LOC.RATE).Picture("@n5.2"), Entry(LOC.NOTE).Picture("@s3"));
  LOC.CODE = "ABCD";
  LOC.RATE = 1234.5678;
  Open();
  // These keys only move the cursor. If leaving an entry counted as an edit, the shortened text
  // would replace "ABCD" and 1234.5678.
  user.Keys("End Left Tab Home Tab");
  user.Write("abcde\t");
  EXPECT_TRUE(window.AcceptAll());
  EXPECT_EQ(LOC.CODE.AsText(), "ABCD");
  EXPECT_EQ(LOC.RATE, 1234.5678);
  // Typing is held to the picture's three characters, though NOTE itself has room for 40.
  EXPECT_EQ(LOC.NOTE.AsText(), "abc");
}

TEST_F(Windows, TabFollowsTheGivenOrderPastWhatCannotBeUsed) {
  window.Layout("W", Entry(LOC.CODE), Entry(LOC.NOTE).Disabled(), Entry(LOC.COUNT), Entry(LOC.RATE).ReadOnly(),
                Entry(LOC.DAY, "Día :"), Check(LOC.FLAG, "Marca"));
  window.Show(false, {LOC.COUNT});
  // The listed controls come first, in the order given, and CODE follows them. NOTE is disabled,
  // COUNT hidden and RATE read-only, so the cycle is FLAG, DAY, CODE.
  window.TabOrder({LOC.FLAG, LOC.DAY});
  Open();
  std::vector<std::string> stops;
  for (const char* key : {"Tab", "Tab", "Tab", "Shift+Tab"}) {
    user.Keys(key);
    stops.push_back(user.Focused());
  }
  EXPECT_THAT(stops, ElementsAre("?LOC:DAY", "?LOC:CODE", "?LOC:FLAG", "?LOC:CODE"));
  // A prompt also becomes its entry's accessible name.
  EXPECT_EQ(user.Top().findChild<QWidget*>("?LOC:DAY")->accessibleName(), "Día :");
}

TEST_F(Windows, AButtonMayComeBeforeItsEntryThoughTheWindowOpensOnTheEntry) {
  window.Layout("W", Row(Entry(LOC.CODE), LookupButton("?Find")), Entry(LOC.NOTE));
  window.TabBefore("?Find", LOC.CODE);
  Open();
  std::vector<std::string> stops{user.Focused()};
  for (const char* key : {"Tab", "Tab", "Tab", "Shift+Tab"}) {
    user.Keys(key);
    stops.push_back(user.Focused());
  }
  // The cycle is ?Find, CODE, NOTE. The window still opens on CODE, so the button is reached only
  // after NOTE, or by going back from CODE.
  EXPECT_THAT(stops, ElementsAre("?LOC:CODE", "?LOC:NOTE", "?Find", "?LOC:CODE", "?Find"));
}

TEST_F(Windows, WhatCanOnlyBeReadLooksSoWhateverTheControl) {
  window.Layout("W", Row(Entry(LOC.CODE).ReadOnly(), LookupButton("?Find")), Entry(LOC.DAY).Picture("@d6.").ReadOnly(),
                Spin(LOC.RATE).ReadOnly(), Memo(LOC.NOTE).ReadOnly(), Check(LOC.FLAG, "Marca").ReadOnly(),
                Radios(LOC.COUNT, "Tipo :", "Uno|#1|Dos|#2").ReadOnly(), Drop(LOC.CODE, "Grupo :", "A|B").ReadOnly(),
                Calendar(LOC.DAY).ReadOnly());
  Open();
  // A second control on the same field has ":2" after its name: here the drop list on CODE and the
  // calendar on DAY.
  for (const char* name : {"?LOC:CODE", "?Find", "?LOC:DAY", "?LOC:RATE", "?LOC:NOTE", "?LOC:FLAG", "?LOC:COUNT",
                           "?LOC:CODE:2", "?LOC:DAY:2"}) {
    const QWidget& widget = *user.Top().findChild<QWidget*>(name);
    const QPalette& colours = widget.palette();
    const bool shaded = colours.color(QPalette::Base) == colours.color(QPalette::Window);
    // A control passes if it is disabled, or if it is marked read-only and has the window's own
    // background colour. The lookup button is on the list because its entry is read-only.
    EXPECT_TRUE(!widget.isEnabled() || (widget.property("readOnly").toBool() && shaded)) << name;
  }
}

TEST_F(Windows, AcceptingAnEntryMayRevealTheNextStop) {
  window.Layout("W", Entry(LOC.CODE), Entry(LOC.NOTE), OkButton());
  window.Show(false, {LOC.NOTE});
  window.OnAccepted(LOC.CODE, [this] { window.Show(true, {LOC.NOTE}); });
  Open();
  // The first tab accepts CODE, whose handler shows NOTE. The next stop has to be chosen after
  // that, or the B would go to the OK button.
  user.Write("A\tB\t");
  EXPECT_EQ(LOC.NOTE.AsText(), "B");
}

TEST_F(Windows, AFailedCheckShowsItsTabAndAPendingOneKeepsIt) {
  window.Layout("W", Sheet(Tab("Uno", Entry(LOC.COUNT)), Tab("&Dos", Entry(LOC.CODE).Required())).Name("?Sheet"),
                OkButton());
  window.OnAccepted("?OK", [this] { window.AcceptAll(); });
  Open();
  user.Write("x");
  user.OpenTab("Dos");
  // COUNT still holds the unreadable "x", so neither the shortcut nor Ctrl+Tab may leave its tab,
  // just as the click before them could not.
  user.Keys("Alt+D Ctrl+Tab");
  EXPECT_EQ(user.Value("?Sheet"), "Uno");
  // The 5 replaces the refused "x". Enter then presses OK, whose `AcceptAll` finds CODE blank on
  // the other tab, opens that tab and puts the focus there.
  user.Write("5\n");
  EXPECT_EQ(user.Value("?Sheet"), "Dos");
  EXPECT_EQ(user.Focused(), "?LOC:CODE");
  EXPECT_EQ(user.Value("?Status"), "Este dato es obligatorio.");
}

TEST_F(Windows, ChoicesAreMadeByKeyboardAndByMouse) {
  window.Layout("W", Check(LOC.FLAG, "Marca"), Radios(LOC.CODE, "Tipo :", "Horas|#H|Valor|#V|Factor|#F"),
                Drop(LOC.NOTE, "Grupo :", "Uno|Dos|Tres"));
  Watch({LOC.FLAG, LOC.CODE, LOC.NOTE});
  // The lower-case "h" still selects the choice whose value is "H".
  LOC.CODE = "h";
  LOC.NOTE = "Otro";
  Open();
  EXPECT_EQ(user.Value(LOC.CODE), "Horas");
  // Space ticks the box, and Left from the first radio button wraps round to the last, "F". The
  // drop list is then entered, left and entered again, which must not replace "Otro", a value that
  // is not in its list.
  user.Keys("Space Tab Left Tab Tab Shift+Tab");
  EXPECT_EQ(LOC.NOTE.AsText(), "Otro");
  // From a value outside the list the first Down gives "Uno" and the second "Dos".
  user.Keys("Down Down");
  EXPECT_EQ(LOC.FLAG.AsText() + LOC.CODE.AsText() + LOC.NOTE.AsText(), "1FDos");

  accepted.clear();
  user.Press(LOC.FLAG);
  user.Pick(LOC.CODE, "Valor");
  user.Pick(LOC.NOTE, "Tres");
  EXPECT_EQ(LOC.FLAG.AsText() + LOC.CODE.AsText() + LOC.NOTE.AsText(), "0VTres");
  EXPECT_THAT(accepted, ElementsAre("?LOC:FLAG", "?LOC:CODE", "?LOC:NOTE"));
}

TEST_F(Windows, ADropListIsOpenedAndChosenFromWithoutClosingTheWindow) {
  window.Layout("W", Drop(LOC.NOTE, "Grupo :", "Uno|Dos|Tres"), OkButton());
  Watch({"?OK"});
  LOC.NOTE = "Uno";
  Open();
  // While the list is open, Return belongs to it and must not press the OK button. The keys are
  // sent one by one here and together below, as both must work.
  for (const char* key : {"F4", "Down", "Return"}) user.Keys(key);
  EXPECT_EQ(LOC.NOTE.AsText(), "Dos");
  user.Keys("F4 Down Return");
  EXPECT_EQ(LOC.NOTE.AsText(), "Tres");
  EXPECT_THAT(accepted, IsEmpty());
}

TEST_F(Windows, ASpinBoxStepsFromWhatWasTypedWithinItsLimitsAndItsField) {
  window.Layout("W", Spin(LOC.RATE).Steps(0, 2, 0.5), Spin(LOC.COUNT));
  Open();
  user.Keys("1 Up");
  EXPECT_EQ(user.Value(LOC.RATE), "1.50");
  // Two more steps from 1.50 stop at the limit of 2. COUNT has no limits of its own, so from 254
  // it stops at 255, the most a byte holds.
  user.Keys("Up Up Tab 2 5 4 Up Up Tab");
  EXPECT_EQ(LOC.RATE, 2);
  EXPECT_EQ(LOC.COUNT, 255);
}

TEST_F(Windows, AMemoTakesLinesAndDisplaysFollowTheirFields) {
  window.Layout("W", Memo(LOC.NOTE), Display(LOC.NOTE), Progress(LOC.COUNT), Button("?Go", "&Ir"));
  window.OnAccepted("?Go", [this] { LOC.COUNT = 40; });
  Open();
  user.Write("uno\ndos");
  user.Keys("Alt+I");
  EXPECT_EQ(LOC.NOTE.AsText(), "uno\ndos");
  // The memo keeps the line break, while the display of the same field shows it as a space.
  EXPECT_EQ(user.Value("?LOC:NOTE:2"), "uno dos");
  EXPECT_EQ(user.Value(LOC.COUNT), "40");
}

// A quick operation is not slowed down by painting; a long one shows how far it got a few times a second.
TEST_F(Windows, ProgressIsPaintedOnlyOnceAnOperationTakesAWhile) {
  window.Layout("W", Progress(LOC.COUNT), Button("?Go", "&Ir"));
  std::vector<std::string> shown;
  window.OnAccepted("?Go", [&] {
    for (const int done : {30, 60}) {
      LOC.COUNT = done;
      window.ShowProgress();
      shown.push_back(user.Value(LOC.COUNT));
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    LOC.COUNT = 0;
  });
  Open();
  user.Keys("Alt+I");
  // The first call comes at once, so 30 is not painted and the bar still shows 0. The second comes
  // after 250 milliseconds and is painted.
  EXPECT_THAT(shown, ElementsAre("0", "60"));
}

TEST_F(Windows, AListFollowsItsQueueAsATreeWithMarks) {
  for (const auto& [name, level] : {std::pair{"raíz", 1}, {"rama", 2}, {"hoja", 3}, {"otra", 1}}) {
    Q.NAME = name;
    Q.LEVEL = level;
    Q.Add();
  }
  window.Layout("W", List("?List", Q, {{Q.NAME, "Nombre"}}).Tree(Q.LEVEL).Marks(Q.MARK), Button("?Free", "Vaciar"));
  window.OnAccepted("?List", [this] { accepted.push_back(Q.NAME.AsText() + Q.MARK.AsText()); });
  window.OnAccepted("?Free", [this] { Q.Free(); });
  Open();
  EXPECT_THAT(user.Rows(), ElementsAre("raíz", " rama", "  hoja", "otra"));
  // Space marks "rama", and Return accepts it with the mark set. "hoja" is marked and unmarked, so
  // it arrives with 0. The handler reads the chosen row from the queue's own fields.
  user.Keys("Down Space Return Down Space Space Return");
  user.DoubleClick("otra");
  user.Press("Vaciar");
  // With the queue emptied these keys have no row to act on, so `accepted` gains nothing.
  user.Keys("Space Return");
  EXPECT_THAT(user.Rows(), IsEmpty());
  EXPECT_THAT(accepted, ElementsAre("rama1", "hoja0", "otra0"));
}

TEST_F(Windows, KeysTypedAheadReachEachWindowInTurnButNotTheNextProcedure) {
  window.Layout("W", Entry(LOC.CODE), OkButton());
  window.OnAccepted("?OK", [this] {
    Window inner;
    inner.Layout("Inner", Entry(LOC.NOTE), OkButton());
    inner.OnAccepted("?OK", [&] { inner.Close(); });
    inner.Ask();
    if (Message("¿Sale?", "", Icon::Question, {Answer::Yes, Answer::No}, Answer::No) == Answer::Yes) window.Close();
  });
  Open();
  // "ab" and Enter open the inner window, which takes "uno". The "n" declines the question, so
  // "cd" goes on in CODE, which becomes "abcd". The inner window then takes "dos", and "s" answers
  // yes and closes the window, leaving one Enter over.
  user.Write("ab\nuno\nncd\ndos\ns\n");
  EXPECT_TRUE(user.IsDone());
  EXPECT_EQ(LOC.CODE.AsText() + " " + LOC.NOTE.AsText(), "abcd dos");

  // The leftover Enter must not reach this message, or it would be gone before it could be
  // answered.
  user.Start([] { Message("Lea esto"); });
  user.Answer("Lea esto");
}

TEST_F(Windows, AMessageGivesItsPreferredAnswerToEnterAndItsLastToEscape) {
  for (const auto& [keys, expected] : {std::pair{"Return", Answer::No},
                                       {"Esc", Answer::Cancel},
                                       {"Left Space", Answer::Yes},
                                       {"Alt+S", Answer::Yes}}) {
    // `Ok` is not among the answers offered, so a message that set nothing would fail each case.
    Answer answer = Answer::Ok;
    user.Start([&] { answer = Message("a|b", "", Icon::None, {Answer::Yes, Answer::No, Answer::Cancel}, Answer::No); });
    // A bar in the message text starts a new line.
    EXPECT_EQ(user.Value("?Message"), "a\nb");
    user.Keys(keys);
    EXPECT_EQ(answer, expected) << keys;
  }
}

TEST_F(Windows, AMessageKeepsItsDetailsAsTheyStandBehindAButton) {
  const std::string details = "near \"|\": syntax error\nSELECT 'a' || 'b'";
  Answer answer = Answer::Cancel;
  user.Start([&] { answer = Message("No se guardó.", "", Icon::Stop, {Answer::Ok}, {}, details); });
  EXPECT_FALSE(user.Sees("?Details"));
  // Unlike the message text, the details keep their bars, as the SQL quoted here needs them.
  EXPECT_EQ(user.Details(), details);
  user.Answer("No se guardó.");
  EXPECT_EQ(answer, Answer::Ok);

  user.Start([] { Stop("Se detuvo.", "disk I/O error"); });
  EXPECT_EQ(user.Details(), "disk I/O error");
  user.Answer("Se detuvo.", "Continuar");

  user.Start([] { Message("Lea esto"); });
  EXPECT_THROW(user.Details(), std::exception);
  user.Answer("Lea esto");
}

TEST_F(Windows, TheFileDialogAnswersThePathOrNothing) {
  std::optional<std::string> chosen;
  for (const std::optional<std::string>& path : {std::optional<std::string>("/tmp/año.txt"), {}}) {
    user.Start([&] { chosen = ChooseFile("Archivo", "CVR.txt", "Textos|*.txt", FileUse::Save); });
    user.ChooseFile(path);
    // On the second pass `chosen` still holds the first path, so cancelling has to clear it.
    EXPECT_EQ(chosen, path);
  }
}

}  // namespace
}  // namespace pravu
