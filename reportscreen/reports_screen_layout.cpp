// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the reports screen, placed from one table in twips, and their wiring.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/access_keys.hpp"
#include "platform/accessibility.hpp"
#include "platform/twips.hpp"
#include "platform/window_fonts.hpp"
#include "platform/window_helpers.hpp"
#include "reportscreen/reports_screen.hpp"
#include "reportscreen/screen_report_dialogue.hpp"

namespace quorvel {
namespace {

constexpr int kWindowWidth = 8760, kWindowHeight = 4110;  // outer size

// One control of the window. The name becomes the Qt object name, by which findChild can reach the
// control, and an & in the caption marks the letter of its access key. Positions count from the
// window's top left corner in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so a width
// of 960 is 64 pixels.
struct Place {
  const char* name;
  const char* caption;
  int left, top, width, height;
};

constexpr Place kPrintTo = {"Label_PrintTo", "Print to:", 240, 150, 735, 240};
// BuildControls pairs each row by index with kReportDestinations and kOptionDescriptions, so the
// three must be reordered together.
constexpr std::array<Place, 3> kOptions = {{
    {"Option_Printer", "Print&er", 1200, 120, 855, 240},
    {"Option_File", "&File", 2280, 120, 720, 240},
    {"Option_Clipboard", "Clip&board", 3120, 120, 1080, 240},
}};
constexpr Place kCurrentAction = {"Label_CurrentAction", "", 240, 480, 3135, 240};
constexpr Place kStop = {"Command_StopRequest", "S&top", 3480, 480, 720, 240};
constexpr std::array<Place, 3> kEstimates = {{
    {"Label_ReportTypes", "", 5160, 0, 1095, 855},
    {"Label_ReportSizes", "", 6360, 0, 960, 840},
    {"Label_ReportPages", "", 7440, 0, 1215, 855},
}};
// In the order of kScreenReportKinds.
constexpr std::array<Place, 5> kReportButtons = {{
    {"Command_Summary", "S&ummary", 2280, 960, 1080, 360},
    {"Command_Worksheet", "&Worksheet", 840, 960, 1320, 360},
    {"Command_CSV", "C&SV", 120, 960, 600, 360},
    {"Command_Signup", "Si&gnup", 3480, 960, 960, 360},
    {"Command_Assignment", "&Assignment", 4560, 960, 1335, 360},
}};
constexpr Place kCancel = {"Command_Cancel", "&Cancel", 6000, 960, 960, 360};
constexpr Place kUndo = {"Command_Undo", "Und&o", 7080, 960, 735, 360};
constexpr Place kHelp = {"Command_Help", "&Help", 7920, 960, 720, 360};

// Boxes 1..5 with the label ahead of each.
struct LabelledBox {
  Place label;
  Place box;
};
// Row n - 1 belongs to box n, and kBoxDescriptions follows the same order. Each label sits 45
// twips lower than its box, as 1845 against 1800 for the file name, which is 3 pixels at 96 dpi.
constexpr std::array<LabelledBox, 5> kInputBoxes = {{
    {{"Label_Filename", "File &name:", 120, 1845, 975, 240},
     {"Text_Filename", "", 1080, 1800, 3015, 285}},
    {{"Label_FirstCombo", "F&irst combo:", 840, 2295, 1080, 240},
     {"Text_FirstCombo", "", 2040, 2250, 780, 285}},
    {{"Label_FirstExtra", "Fi&rst extra:", 840, 2745, 960, 240},
     {"Text_FirstExtra", "", 2040, 2700, 780, 285}},
    {{"Label_NameList", "Name &list:", 120, 3195, 975, 255},
     {"Text_NameList", "", 1080, 3150, 3015, 285}},
    {{"Label_Header", "Hea&der:", 120, 3765, 840, 240}, {"Text_Header", "", 960, 3720, 7695, 285}},
}};
constexpr Place kSignupNames = {
    "Label_SignupNames", "Signu&p sheet/assignment list input data files:", 4560, 1440, 3855, 240};
// Entry 0 is empty so that a Weekday from 1 to 7 is the index itself.
constexpr std::array<const char*, 8> kDayBoxNames = {"",        "Text_Mo", "Text_Tu", "Text_We",
                                                     "Text_Th", "Text_Fr", "Text_Sa", "Text_Su"};
constexpr int kDayLabelLeft = 4560, kDayLabelWidth = 480, kDayLabelHeight = 240;
// Day d stands d - 1 steps below Monday, so Sunday's box is at 1680 + 6 * 270 = 3300 and ends at
// 3585, above the header box at 3720. The step is 15 twips less than the box height of 285, so
// neighbouring boxes overlap by that much.
constexpr int kDayLabelTop = 1725, kDayBoxTop = 1680, kDayStep = 270;
constexpr int kDayBoxLeft = 5040, kDayBoxWidth = 3615, kDayBoxHeight = 285;

// What a reader says of the boxes beyond their labels' captions, boxes 1..5, where the help
// topic says more.
constexpr std::array<const char*, 5> kBoxDescriptions = {
    "Any file name, for saving to disk. F1: Reports screen inputs",
    "The number (0 to 99999) at which printed combination numbers begin in the CSV, worksheet, "
    "signup sheet and assignment list reports. F1: Reports screen inputs",
    "The number (0 to 99999) at which printed extra numbers begin in the CSV, worksheet, "
    "signup sheet and assignment list reports. F1: Reports screen inputs",
    "A text file with one operator name a line (7 characters used), for the reports that carry "
    "names. F1: Information files",
    "One line of up to 66 characters at the top of each report. F1: Reports screen inputs",
};
// The destination options, in kOptions order.
constexpr std::array<const char*, 3> kOptionDescriptions = {
    "Reports go to the default printer",
    "Reports are saved in the file named in the File name box",
    "Reports are copied to the clipboard",
};
constexpr const char* kDayBoxDescription =
    "The run information file of this day: one run a line, at most 66 characters used. "
    "F1: Information files";

}  // namespace

// Makes the controls as children of the window, which then owns and deletes them, and fills the
// members through which the other methods reach them. The engine's day names must be set before
// the call, because the day boxes take their spoken names from them here. The resolution is read
// once, so all positions share one scale.
void ReportsScreen::BuildControls() {
  InstallAccessibleInterfaces();
  setObjectName("QRVLREPT");
  setWindowTitle("Reports");
  setFont(WindowFont());
  const int dpi = LogicalDpi(*this);
  resize(TwipsToPixels(kWindowWidth, dpi), TwipsToPixels(kWindowHeight, dpi));
  TrimSystemMenu(*this, {kMenuMaximize, kMenuSize});  // fixed size, no maximize button

  auto place = [dpi](QWidget* w, const Place& p) {
    w->setObjectName(p.name);
    w->setGeometry(TwipsToPixels(p.left, dpi), TwipsToPixels(p.top, dpi),
                   TwipsToPixels(p.width, dpi), TwipsToPixels(p.height, dpi));
    return w;
  };
  auto label = [&](const Place& p) {
    auto* l = new QLabel(QString::fromUtf8(p.caption), this);
    place(l, p);
    return l;
  };
  // Buttons never take the focus; they act when pressed (by the mouse or their access key).
  auto button = [&](const Place& p) {
    auto* b = new QPushButton(QString::fromUtf8(p.caption), this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    PressOnEveryAccessKey(*b);
    place(b, p);
    return b;
  };

  m_printTo = label(kPrintTo);
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    const ReportDestination d = kReportDestinations[i];
    auto* option = new QRadioButton(QString::fromUtf8(kOptions[i].caption), this);
    option->setFocusPolicy(Qt::NoFocus);
    PressOnEveryAccessKey(*option);
    place(option, kOptions[i]);
    option->setAccessibleName(SpokenCaption(kPrintTo.caption) + QStringLiteral(": ") +
                              SpokenCaption(kOptions[i].caption));
    option->setAccessibleDescription(QString::fromUtf8(kOptionDescriptions[i]));
    Option(d) = option;
    // The clicked signal comes from the user's choice and not from setChecked, so marking an
    // option in code does not write the setting.
    connect(option, &QRadioButton::clicked, this, [this, d] {
      m_settings.Destination = d;
      RefocusEntryBox();
    });
  }
  m_currentAction = label(kCurrentAction);
  m_stop = button(kStop);
  m_stop->hide();
  // m_dialogue is looked up at the press, not now, so it need not exist while the controls are
  // built.
  connect(m_stop, &QPushButton::pressed, this, [this] { m_dialogue->RequestStop(); });

  m_reportTypes = label(kEstimates[0]);
  m_reportSizes = label(kEstimates[1]);
  m_reportPages = label(kEstimates[2]);
  for (QLabel* l : {m_reportTypes, m_reportSizes, m_reportPages})
    l->setAlignment(Qt::AlignTop | (l == m_reportTypes ? Qt::AlignLeft : Qt::AlignRight));
  // The three labels hold one table by columns: a line of one belongs with the same line of the
  // others, so reading label by label would part the figures from their report types.
  ReadAsRows({m_reportTypes, m_reportSizes, m_reportPages}, QStringLiteral("Report estimates"));

  for (std::size_t i = 0; i < kReportButtons.size(); ++i) {
    // Button i starts kind i of kScreenReportKinds; the handler keeps its own copy of kind, since
    // the loop variable is gone by the time of a press.
    const ReportKind kind = kScreenReportKinds[i];
    QPushButton* b = button(kReportButtons[i]);
    ReportButton(kind) = b;
    connect(b, &QPushButton::pressed, this, [this, kind] { StartReport(kind); });
  }
  m_cancel = button(kCancel);
  connect(m_cancel, &QPushButton::pressed, this, [this] { CloseReportsScreen(); });
  m_undo = button(kUndo);
  connect(m_undo, &QPushButton::pressed, this, [this] { Undo(); });
  m_help = button(kHelp);
  // The filter sees a mouse release before the button does, so HelpReleased runs ahead of the
  // clicked signal and HelpClicked.
  m_help->installEventFilter(this);  // its key and mouse-release rules
  connect(m_help, &QPushButton::clicked, this, [this] { HelpClicked(); });

  // Each label directly ahead of its box, so the label's access key lands in the box; it
  // selects the box's whole text, as Tab does.
  auto box = [&](int n, const Place& p) {
    auto* e = new QLineEdit(this);
    place(e, p);
    // This brings the box's keys and focus changes to eventFilter; without it the box would skip
    // the key rules and F1.
    e->installEventFilter(this);
    m_boxes[static_cast<std::size_t>(n)] = e;
    return e;
  };
  for (int n = kFileNameBox; n <= kHeaderBox; ++n) {
    const LabelledBox& lb = kInputBoxes[static_cast<std::size_t>(n - 1)];
    QLabel* l = label(lb.label);
    l->setBuddy(box(n, lb.box));
    SelectAllOnEveryAccessKey(*l);
    l->buddy()->setAccessibleName(SpokenCaption(lb.label.caption));
    l->buddy()->setAccessibleDescription(
        QString::fromUtf8(kBoxDescriptions[static_cast<std::size_t>(n - 1)]));
    m_boxLabels[static_cast<std::size_t>(n)] = l;
  }
  m_signupNames = label(kSignupNames);
  for (Weekday d = 1; d <= 7; ++d) {
    auto* day = new QLabel(this);
    day->setObjectName(QString("Label_SignupDays%1").arg(d));
    const int top = kDayLabelTop + (d - 1) * kDayStep;
    day->setGeometry(TwipsToPixels(kDayLabelLeft, dpi), TwipsToPixels(top, dpi),
                     TwipsToPixels(kDayLabelWidth, dpi), TwipsToPixels(kDayLabelHeight, dpi));
    m_dayLabels[d] = day;
    QLineEdit* dayBox =
        box(kMondayBox + d - 1, {kDayBoxNames[d], "", kDayBoxLeft, kDayBoxTop + (d - 1) * kDayStep,
                                 kDayBoxWidth, kDayBoxHeight});
    dayBox->setAccessibleName(QStringLiteral("Signup sheet input for ") +
                              SpokenDayName(d, QString::fromStdString(m_engine.DayName[d])));
    dayBox->setAccessibleDescription(QString::fromUtf8(kDayBoxDescription));
  }
  // One label serves all seven day boxes, and its access key leads to Monday. The buddy can only
  // be set now that the loop has made that box; the other days get no entry in m_boxLabels here.
  m_signupNames->setBuddy(EntryBox(kMondayBox));
  SelectAllOnEveryAccessKey(*m_signupNames);
  m_boxLabels[kMondayBox] = m_signupNames;

  // Each pass links a box to the next, so n stops one short of kEntryBoxCount; going on would ask
  // for a box past the last.
  for (int n = kFileNameBox; n < kEntryBoxCount; ++n) setTabOrder(EntryBox(n), EntryBox(n + 1));
  // textChanged also fires when code calls setText, unlike textEdited, so a name put in by the
  // program, such as an undone one, reaches the settings just as a typed one does.
  connect(EntryBox(kNameListBox), &QLineEdit::textChanged, this,
          [this](const QString& text) { m_settings.SetNameListFile(text.toStdString()); });
}

}  // namespace quorvel
