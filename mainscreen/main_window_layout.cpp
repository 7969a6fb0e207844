// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, from tables in twips, and the captions set at start-up.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "mainscreen/main_window.hpp"
#include "platform/access_keys.hpp"
#include "platform/accessibility.hpp"
#include "platform/text_measure.hpp"
#include "platform/twips.hpp"
#include "platform/window_fonts.hpp"
#include "text/maker_notice.hpp"

namespace quorvel {
namespace {

// Builds the window's widgets from constant tables, gives them object names, and later finds many
// of them by those names to fill in captions and accessible texts. BuildControls has to run before
// SetStartCaptions, whose lookups use what they find at once. The tables are tied to the code by
// position too: rows of the day, heading, result and box tables are picked by index, so their
// order matters. AnnounceResults reads back the labels built here to compose what a screen reader
// says.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;

// The rectangle is left, top, width, height in twips. An empty caption marks a label whose text is
// set later in the code.
struct LabelRow {
  const char* name;
  const char* caption;
  TwipsRect rect;
  Qt::Alignment alignment;
};

// Monday to Sunday: SetStartCaptions gives row d - 1 the name of weekday d, so the first row gets
// DayName[1]. Reordering the rows would put names beside the wrong boxes.
constexpr LabelRow kDayLabels[] = {
    {"Label_Mo", "", {120, 405, 360, 285}, kRight},
    {"Label_Tu", "", {120, 765, 360, 285}, kRight},
    {"Label_We", "", {120, 1125, 360, 285}, kRight},
    {"Label_Th", "", {120, 1485, 360, 285}, kRight},
    {"Label_Fr", "", {1560, 405, 360, 285}, kRight},
    {"Label_Sa", "", {1560, 765, 360, 285}, kRight},
    {"Label_Su", "", {1560, 1125, 360, 285}, kRight},
};

// Headings: caption and 200 spaces, so the underline runs to the label's edge.
constexpr LabelRow kHeadings[] = {
    {"Label_Runs", "&Daily runs", {120, 0, 2775, 285}, kLeft},
    {"Label_Options", "Options", {5520, 0, 3375, 285}, kLeft},
    {"Label_Combinations", "Combinations off", {1320, 1860, 2175, 285}, kLeft},
    {"Label_Extras", "Extras", {3720, 1860, 1335, 285}, kLeft},
    {"Label_Statistics", "Statistics", {5280, 1860, 3615, 285}, kLeft},
};

// In ResultTexts order.
constexpr LabelRow kResultLabels[] = {
    {"Label_Combinations1", "", {1320, 2160, 1095, 1575}, kLeft},
    {"Label_Combinations2", "", {2760, 2160, 735, 1575}, kRight},
    {"Label_Extras1", "", {3720, 2160, 495, 1575}, kLeft},
    {"Label_Extras2", "", {4440, 2160, 615, 1575}, kRight},
    {"Label_Statistics1", "", {5280, 2160, 1935, 1575}, kLeft},
    {"Label_Statistics2", "", {7440, 2160, 735, 1575}, kRight},
    {"Label_Statistics3", "", {8400, 2160, 495, 1575}, kRight},
};

// Row n becomes m_box[n], so a row's position is the box number used throughout the window.
struct BoxRow {
  const char* name;
  TwipsRect rect;
};

// Index 1..7 Monday..Sunday, 8 the priority box; this is also the tab order.
constexpr BoxRow kBoxes[] = {
    {"", {}},
    {"Text_Mo", {600, 360, 780, 285}},
    {"Text_Tu", {600, 720, 780, 285}},
    {"Text_We", {600, 1080, 780, 285}},
    {"Text_Th", {600, 1440, 780, 285}},
    {"Text_Fr", {2040, 360, 780, 285}},
    {"Text_Sa", {2040, 720, 780, 285}},
    {"Text_Su", {2040, 1080, 780, 285}},
    {"Text_Priorities", {7380, 900, 1020, 285}},
};

// In twips, 1440 to the inch: at 96 dpi the window is 9000 * 96 / 1440 = 600 pixels wide and 323
// high.
constexpr int kWindowWidth = 9000;
constexpr int kWindowHeight = 4845;
constexpr int kHeadingPadding = 200;
constexpr int kRuleLength = 200;

// The parent owns the label through Qt's object tree, so callers may drop the returned pointer and
// find the label again by name.
QLabel* AddLabel(QWidget* parent, const LabelRow& row) {
  auto* label = new QLabel(QString::fromUtf8(row.caption), parent);
  label->setObjectName(QString::fromUtf8(row.name));
  // Day names come from the settings; as plain text, any markup characters in them are shown
  // literally.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(row.alignment);
  PlaceInTwips(*label, row.rect);
  return label;
}

}  // namespace

// The action is tied to the window's lifetime as well as the button's, so it may capture this. The
// window owns the button; the return value is for callers that must reach it later, such as
// BuildKeypad.
QPushButton* MainWindow::AddButton(const char* name, const char* caption, int left, int top,
                                   int width, int height, std::function<void()> action) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setObjectName(QString::fromUtf8(name));
  // A press must leave the focus in the entry box, where typing continues.
  button->setFocusPolicy(Qt::NoFocus);
  // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
  // one.
  button->setAutoDefault(false);
  PlaceInTwips(*button, {left, top, width, height});
  // Buttons act the moment they are pressed (mouse press or access key), not on release.
  connect(button, &QPushButton::pressed, this, std::move(action));
  PressOnEveryAccessKey(*button);
  return button;
}

// Order matters inside: the result labels exist before they are grouped into rows, and the entry
// boxes before they become buddies. Day names and the notice stay blank until SetStartCaptions.
void MainWindow::BuildControls() {
  InstallAccessibleInterfaces();
  setObjectName(QStringLiteral("QRVLMAIN"));
  setWindowTitle(QString::fromUtf8("Quorvel \u00b7 Version 1.0 for Windows"));
  setFont(WindowFont());
  const int dpi = LogicalDpi(*this);
  resize(TwipsToPixels(kWindowWidth, dpi), TwipsToPixels(kWindowHeight, dpi));

  for (const LabelRow& row : kDayLabels) AddLabel(this, row);
  for (const LabelRow& row : kHeadings) {
    QLabel* heading = AddLabel(this, row);
    heading->setFont(HeadingFont());
    // Uses the table's caption, so the padding spaces added later are not part of the spoken
    // heading.
    ReadAsHeading(*heading, SpokenCaption(row.caption));
  }
  // The loop runs to the size of m_result, so kResultLabels needs at least that many rows.
  for (std::size_t i = 0; i < m_result.size(); ++i) m_result[i] = AddLabel(this, kResultLabels[i]);
  // Each result column's lines read with their numbers, one item a line.
  ReadAsRows({m_result[0], m_result[1]}, SpokenCaption(kHeadings[2].caption));
  // Headings 2, 3 and 4 are Combinations off, Extras and Statistics; a row inserted before them in
  // kHeadings would give the columns the wrong spoken titles.
  ReadAsRows({m_result[2], m_result[3]}, SpokenCaption(kHeadings[3].caption));
  ReadAsRows({m_result[4], m_result[5], m_result[6]}, SpokenCaption(kHeadings[4].caption));
  m_invalidPriorities =
      AddLabel(this, {"Label_InvalidPriorities", "", {2880, 2760, 4455, 255}, kCentre});
  m_invalidPriorities->setText(QString::fromUtf8(
      kInvalidPrioritiesText.data(), static_cast<qsizetype>(kInvalidPrioritiesText.size())));
  // The text stays set from here on; whether the label is hidden tells AnnounceResults if the
  // sequence is valid.
  m_invalidPriorities->hide();
  AddLabel(this, {"Label_About", "", {120, 3795, 8775, 975}, kCentre});
  AddLabel(this, {"Label_Workweek", "Workweek length:", {5520, 405, 1575, 285}, kLeft});
  QLabel* priorities =
      AddLabel(this, {"Label_Priorities", "Extra-day &priority:", {5820, 945, 1575, 285}, kLeft});

  // Starts at 1 because row 0 is a placeholder; BuildKeypad's button action likewise sends keys
  // only when the current box is 1 or more.
  for (int n = 1; n <= kPriorityBox; ++n) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(kBoxes[n].name));
    PlaceInTwips(*box, kBoxes[n].rect);
    box->setFocusPolicy(Qt::StrongFocus);
    // A string committed by an input method would bypass the key filter.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The window sees each box's events before the box does and can hold them back.
    box->installEventFilter(this);
    m_box[n] = box;
    if (n > 1) setTabOrder(m_box[n - 1], box);
    // The weekday boxes share one handler that gets the box number; the priority box has its own,
    // connected below.
    if (n < kPriorityBox)
      connect(box, &QLineEdit::textChanged, this,
              [this, n](const QString& s) { RunBoxChanged(n, s); });
  }
  // Also fires when SelectWorkweek fills the box, which is why that method sets WorkweekLength
  // first: PrioritiesChanged stores the text under the current length.
  connect(m_box[kPriorityBox], &QLineEdit::textChanged, this, &MainWindow::PrioritiesChanged);
  // The buddy makes the label's access key work: Alt+D goes to Monday's box, and Alt+P below to
  // the priority box.
  findChild<QLabel*>(QStringLiteral("Label_Runs"))->setBuddy(m_box[1]);
  priorities->setBuddy(m_box[kPriorityBox]);

  // The letters marked with & differ among all the controls built here; a repeated one would make
  // the shortcut ambiguous.
  AddButton("Command_Clear", "C&lear", 2040, 1440, 735, 285, [this] { Clear(); });
  m_report = AddButton("Command_Report", "&Report...", 120, 1980, 975, 375, [this] { Report(); });
  AddButton("Command_Undo", "Und&o", 120, 2460, 975, 375, [this] { Undo(); });
  AddButton("Command_Exit", "E&xit", 120, 2940, 975, 375, [this] {
    if (m_endProgram) m_endProgram();
  });
  AddButton("Command_Help", "&Help", 120, 3420, 975, 375, [this] {
    RefocusInputBox();
    OpenHelp(0);
  });
  // Also fills m_priorityDisabledKeys, which SetPriorityKeypadEnabled walks without a null check,
  // so it must have run by then.
  BuildKeypad();

  auto* group = new QButtonGroup(this);
  constexpr int kOptionLefts[] = {7260, 7830, 8400};
  // The workweek length serves as button id, index and part of the name: 5 gives Option_5Day,
  // caption &5 and left edge kOptionLefts[1], 7830.
  for (int w = 4; w <= 6; ++w) {
    auto* option = new QRadioButton(QStringLiteral("&%1").arg(w), this);
    option->setObjectName(QStringLiteral("Option_%1Day").arg(w));
    option->setFocusPolicy(Qt::NoFocus);
    PlaceInTwips(*option, {kOptionLefts[w - 4], 360, 480, 240});
    group->addButton(option, w);
    m_workweek[w] = option;
  }
  m_consecutive = new QCheckBox(QStringLiteral("&Maximize consecutive"), this);
  m_consecutive->setObjectName(QStringLiteral("Check_Consecutive"));
  PlaceInTwips(*m_consecutive, {5520, 1440, 2175, 255});
  m_sound = new QCheckBox(QStringLiteral("So&und"), this);
  m_sound->setObjectName(QStringLiteral("Check_Sound"));
  PlaceInTwips(*m_sound, {8040, 1470, 840, 240});
  for (QCheckBox* check : {m_consecutive, m_sound}) check->setFocusPolicy(Qt::NoFocus);
}

// Needs the day names in m_settings to be loaded, for the labels and the accessible names alike.
void MainWindow::SetStartCaptions() {
  // The rule is the first line; each notice line is preceded by a line break, so none trails at
  // the end.
  std::string about(kRuleLength, '_');
  for (std::size_t i = 0; i < kMainWindowNotice.size(); ++i) {
    about += kCrLf;
    about += kMainWindowNotice[i];
  }
  findChild<QLabel*>(QStringLiteral("Label_About"))->setText(DisplayLines(about));
  for (Weekday d = 1; d <= 7; ++d)
    findChild<QLabel*>(QString::fromUtf8(kDayLabels[d - 1].name))
        ->setText(QString::fromStdString(m_settings.DayName[d]));
  const QString padding(kHeadingPadding, QLatin1Char(' '));
  // Each caption is rebuilt from the table, not from the label, so a second call would not pad it
  // twice.
  for (const LabelRow& row : kHeadings)
    findChild<QLabel*>(QString::fromUtf8(row.name))
        ->setText(QString::fromUtf8(row.caption) + padding);
  SetAccessibleTexts();
}

namespace {

// What a reader says of a control beyond its caption: the name a sighted user reads beside
// it, and where its help topic says more, a short description.
struct SpokenText {
  const char* name;  // object name
  const char* spoken;
  // Null leaves the control's description untouched.
  const char* description;
};

// Names must match the object names given in BuildControls and BuildKeypad. The digit keys have no
// row, as their captions already say what they are.
constexpr SpokenText kSpokenControls[] = {
    {"Text_Priorities", "Extra-day priority",
     "The seven weekday digits 1 (Monday) to 7 (Sunday), highest priority first, for the "
     "current workweek length. F1: Extra-day priority"},
    {"Option_4Day", "Workweek length: 4 days",
     "Combinations of 4 working days and 3 days off; Alt+4, with the digit of the main keyboard"},
    {"Option_5Day", "Workweek length: 5 days",
     "Combinations of 5 working days and 2 days off; Alt+5, with the digit of the main keyboard"},
    {"Option_6Day", "Workweek length: 6 days",
     "Combinations of 6 working days and 1 day off; Alt+6, with the digit of the main keyboard"},
    {"Check_Consecutive", "Maximize consecutive",
     "Regroups the combinations for more consecutive days off; this may give fewer of the "
     "most desirable groups of days off"},
    {"Check_Sound", "Sound", "Sounds the warning beep on a refused key"},
    {"Command_KeyEscape", "Escape", nullptr},
    {"Command_KeyBackspace", "Backspace", nullptr},
    {"Command_KeyDelete", "Delete", nullptr},
    {"Command_KeyLessThan", "Subtract 1", nullptr},
    {"Command_KeyGreaterThan", "Add 1", nullptr},
    {"Command_KeyCopy", "Copy to the weekdays", nullptr},
};

constexpr const char* kRunBoxDescription =
    "0 to 99999 runs. > adds 1, < subtracts 1, / copies this weekday's runs to the five "
    "weekdays. F1: Shortcut entry of run totals";

}  // namespace

void MainWindow::SetAccessibleTexts() {
  for (Weekday d = 1; d <= 7; ++d) {
    const QString day = SpokenDayName(d, QString::fromStdString(m_settings.DayName[d]));
    m_box[d]->setAccessibleName(day + QStringLiteral(" runs"));
    m_box[d]->setAccessibleDescription(QString::fromUtf8(kRunBoxDescription));
  }
  for (const SpokenText& c : kSpokenControls) {
    // The result is used unchecked, so a control renamed without its table row would crash here at
    // start-up.
    auto* w = findChild<QWidget*>(QString::fromUtf8(c.name));
    w->setAccessibleName(QString::fromUtf8(c.spoken));
    if (c.description) w->setAccessibleDescription(QString::fromUtf8(c.description));
  }
  // The notice without the rule drawn above it.
  QStringList notice;
  // The length is passed along because a string_view need not end in a null character.
  for (std::string_view line : kMainWindowNotice)
    notice << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  findChild<QLabel*>(QStringLiteral("Label_About"))
      ->setAccessibleName(notice.join(QLatin1Char(' ')));
}

// Once per recalculation, and only when the results changed: the statistics (or, when the
// sequence is invalid, what is wrong with it) for readers to say.
void MainWindow::AnnounceResults() {
  QString summary = m_invalidPriorities->text();
  // isHidden reports the label's own state, even before the window is shown, when isVisible would
  // be false for every child.
  if (m_invalidPriorities->isHidden()) {
    QStringList rows = RowsOf(*m_result[4]);
    // With no statistics to read, the combinations are announced instead; if both are empty, so is
    // the summary.
    if (rows.isEmpty()) rows = RowsOf(*m_result[0]);
    summary = rows.join(QStringLiteral("; "));
  }
  // The announcement goes through the first statistics label whichever text was chosen.
  AnnounceRows(*m_result[4], summary);
}

}  // namespace quorvel
