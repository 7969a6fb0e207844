// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, focus tracking and undo, busy and idle, help and closing of the reports screen.
#include "reportscreen/reports_screen.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/beep.hpp"
#include "platform/message_protocol.hpp"
#include "platform/window_helpers.hpp"
#include "platform/window_services.hpp"
#include "reports/report_channel.hpp"
#include "reports/report_estimates.hpp"
#include "reportscreen/open_feed_dialog.hpp"
#include "reportscreen/screen_report_dialogue.hpp"
#include "text/leading_digits.hpp"
#include "text/shared_messages.hpp"

namespace quorvel {

ReportsScreen::ReportsScreen(const ReportsScreenContext& context, ReportsScreenExit closed,
                             QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_engine(context.engine),
      m_settings(context.settings),
      m_switches(context.switches),
      m_beeper(context.beeper),
      m_helpService(context.help),
      m_closed(std::move(closed)),
      m_messages(context.messages),
      m_printer(context.printer),
      m_clipboard(context.clipboard) {
  BuildControls();
  m_dialogue =
      std::make_unique<ScreenReportDialogue>(*m_currentAction, m_messages, m_printer, m_clipboard);
}

ReportsScreen::~ReportsScreen() = default;

void ReportsScreen::OpenScreen() {
  CentreOnScreen(*this);
  if (QRadioButton* option = Option(m_settings.Destination)) option->setChecked(true);
  FillEstimates();
  EntryBox(kHeaderBox)->setText(QString::fromStdString(m_settings.ReportHeader));
  ResetFileNameBox();
  EntryBox(kFirstComboBox)->setText(QString::number(m_settings.FirstComboNumber));
  EntryBox(kFirstExtraBox)->setText(QString::number(m_settings.FirstExtraNumber));
  EntryBox(kNameListBox)->setText(QString::fromStdString(m_settings.NameListFile));
  for (Weekday d = 1; d <= 7; ++d) {
    EntryBox(kMondayBox + d - 1)->setText(QString::fromStdString(m_settings.RunInfoFiles[d]));
    m_dayLabels[d]->setText(QString::fromStdString(m_engine.DayName[d]));
  }
  ShowFeedInDayBoxes();
  ShowActive(*this);
  CentreOnScreen(*this);  // the frame is known only once the window is shown
  EntryBox(kFileNameBox)->setFocus(Qt::OtherFocusReason);
  // Without a window system the focus event may wait for activation; record it now.
  EntryBoxFocused(kFileNameBox);
}

void ReportsScreen::OpenFeed() {
  if (m_switches.ReportsBusy) {
    WarningBeep();
    return;
  }
  if (auto week =
          AskForFeedWeek(m_engine.DayName, m_messages,
                         m_settings.FeedWeek ? m_settings.FeedWeek->feed : std::string(), this)) {
    m_settings.FeedWeek = week;
    ShowFeedInDayBoxes();
    if (m_closed.feedOpened) m_closed.feedOpened(*week);
    FillEstimates();
  }
  // Without a window manager nothing gives the activation back once the dialog is gone.
  activateWindow();
  RefocusEntryBox();
}

void ReportsScreen::ShowFeedInDayBoxes() {
  const QString text = m_settings.FeedWeek ? FeedWeekText(*m_settings.FeedWeek) : QString();
  for (Weekday d = 1; d <= 7; ++d) EntryBox(kMondayBox + d - 1)->setPlaceholderText(text);
}

void ReportsScreen::FillEstimates() {
  const ReportEstimates texts = EstimateReports(m_engine.Result, m_engine.WorkweekLength);
  m_reportTypes->setText(QString::fromStdString(texts.types));
  m_reportSizes->setText(QString::fromStdString(texts.sizes));
  // Right alignment drops a blank that ends a line (before a line break), so "1 page " would
  // stand flush with "pages": a no-break space in its place keeps its width.
  QString pages = QString::fromStdString(texts.pages);
  for (qsizetype i = 0; i < pages.size(); ++i)
    if (pages[i] == u' ' && (i + 1 == pages.size() || pages[i + 1] == u'\r'))
      pages[i] = QChar::Nbsp;
  m_reportPages->setText(pages);
}

void ReportsScreen::ResetFileNameBox() {
  // The directory prefix ends in this system's separator; the root already does.
  QString path = QDir::toNativeSeparators(QDir::currentPath());
  if (!path.endsWith(QDir::separator())) path += QDir::separator();
  QLineEdit* box = EntryBox(kFileNameBox);
  box->setText(path);
  box->setCursorPosition(static_cast<int>(path.size()));
}

int ReportsScreen::BoxNumber(const QObject* widget) const {
  for (int n = 1; n <= kEntryBoxCount; ++n)
    if (m_boxes[static_cast<std::size_t>(n)] == widget) return n;
  return 0;
}

int ReportsScreen::FocusedBox() const {
  return BoxNumber(QApplication::focusWidget());
}

void ReportsScreen::FocusBox(int n) {
  EntryBox(n)->setFocus(Qt::OtherFocusReason);
}

void ReportsScreen::RefocusEntryBox() {
  if (m_currentEntryBox >= 1 && m_currentEntryBox <= kEntryBoxCount) FocusBox(m_currentEntryBox);
}

void ReportsScreen::EntryBoxFocused(int n) {
  if (n == m_currentEntryBox) return;
  QLineEdit* box = EntryBox(n);
  m_undoText = box->text().toStdString();
  m_undoCursor = box->cursorPosition();
  m_currentEntryBox = n;
}

void ReportsScreen::SetBoxText(int n, const std::string& text, int cursor) {
  QLineEdit* box = EntryBox(n);
  box->setText(QString::fromStdString(text));
  box->setCursorPosition(cursor);
}

void ReportsScreen::Undo() {
  RefocusEntryBox();
  if (m_currentEntryBox >= 1) SetBoxText(m_currentEntryBox, m_undoText, m_undoCursor);
}

// An empty number box gets its default text back; then the first five characters count.
void ReportsScreen::NumberBoxLeft(int n) {
  QLineEdit* box = EntryBox(n);
  const bool combo = n == kFirstComboBox;
  QString text = box->text();
  if (text.isEmpty())
    text = QString::fromStdString(combo ? m_settings.FirstComboDefaultText
                                        : m_settings.FirstExtraDefaultText);
  text = text.left(5);
  if (text != box->text()) box->setText(text);
  // Five characters hold at most 99999.
  const auto value = static_cast<std::int32_t>(LeadingDigitsValue(text.toStdString()).value_or(0));
  (combo ? m_settings.FirstComboNumber : m_settings.FirstExtraNumber) = value;
}

void ReportsScreen::WarningBeep() {
  quorvel::WarningBeep(m_switches, m_beeper);
}

void ReportsScreen::ShowHelpTopic(int topic) {
  m_switches.HelpTopic = topic;
  m_helpService.ShowHelp();
}

void ReportsScreen::HelpClicked() {
  if (!m_switches.ReportsBusy) RefocusEntryBox();
  ShowHelpTopic(0);
}

// The release comes before the click, so an open help window is raised and stays in front.
void ReportsScreen::HelpReleased() {
  if (!m_switches.ReportsBusy && isEnabled()) RefocusEntryBox();
  if (m_switches.HelpTopic >= 0) m_helpService.RaiseHelp();
}

namespace {

// The entry boxes as the busy and idle states change them, each after the label ahead of it.
constexpr std::array<int, kEntryBoxCount> kBusyBoxOrder = {
    kFileNameBox,   kHeaderBox,     kFirstComboBox, kFirstExtraBox, kNameListBox,   kMondayBox,
    kMondayBox + 1, kMondayBox + 2, kMondayBox + 3, kMondayBox + 4, kMondayBox + 5, kMondayBox + 6};

}  // namespace

void ReportsScreen::SetBusyControlsEnabled(bool enabled) {
  for (ReportDestination d : kReportDestinations) Option(d)->setEnabled(enabled);
  for (int n : kBusyBoxOrder) {
    if (QLabel* l = m_boxLabels[static_cast<std::size_t>(n)]) l->setEnabled(enabled);
    EntryBox(n)->setEnabled(enabled);
  }
}

// The command buttons of both states; Stop shows only while the others are off.
void ReportsScreen::SetCommandButtonsEnabled(bool enabled) {
  for (QPushButton* b : {ReportButton(ReportKind::Assignment), m_cancel,
                         ReportButton(ReportKind::Csv), ReportButton(ReportKind::Signup)})
    b->setEnabled(enabled);
  m_stop->setVisible(!enabled);
  for (QPushButton* b :
       {ReportButton(ReportKind::Summary), m_undo, ReportButton(ReportKind::Worksheet)})
    b->setEnabled(enabled);
}

void ReportsScreen::EnterBusyState() {
  m_switches.ReportsBusy = true;
  SetCommandButtonsEnabled(false);
  SetBusyControlsEnabled(false);
}

void ReportsScreen::LeaveBusyState() {
  m_switches.ReportsBusy = false;
  SetBusyControlsEnabled(true);
  // The option buttons never become tab stops: their focus policy stays NoFocus.
  RefocusEntryBox();
  SetCommandButtonsEnabled(true);
}

namespace {

std::string BoxText(const QLineEdit* box) {
  return box->text().toStdString();
}

}  // namespace

// The focus leaves the button first; without combinations and extras only the summary can be
// produced, and nothing is shown. Then the focus waits on Help, the header box shows the cut
// header, and the screen is busy until the channel is done.
void ReportsScreen::StartReport(ReportKind kind) {
  if (m_switches.ReportsBusy) return;  // a second report never starts inside the first
  RefocusEntryBox();
  ReportRequest request = MakeReportRequest(m_settings, kind);
  if (!SomethingToReport(m_engine.Result, request)) return;
  m_help->setFocus(Qt::OtherFocusReason);
  QLineEdit* header = EntryBox(kHeaderBox);
  const std::string typed = BoxText(header);
  const std::string_view cut = ReportHeaderOf(typed);
  m_settings.ReportHeader = cut;
  const QString cutText = QString::fromUtf8(cut.data(), static_cast<qsizetype>(cut.size()));
  if (header->text() != cutText) header->setText(cutText);
  m_dialogue->ReportStarting();
  EnterBusyState();
  WarningBeep();

  request.ReportHeader = typed;
  request.FileName = BoxText(EntryBox(kFileNameBox));
  if (kind == ReportKind::Signup || kind == ReportKind::Assignment) {
    for (Weekday d = 1; d <= 7; ++d)
      m_settings.RunInfoFiles[d] = BoxText(EntryBox(kMondayBox + d - 1));
    request.RunInfoFiles = m_settings.RunInfoFiles;
  }
  const ReportOutcome outcome = ProduceReport(m_engine, request, *m_dialogue);
  LeaveBusyState();
  if (outcome.fieldToFix == ReportField::None) return;
  m_currentEntryBox =
      outcome.fieldToFix == ReportField::NameListFile ? kNameListBox : kMondayBox + outcome.day - 1;
  RefocusEntryBox();
}

void ReportsScreen::CloseReportsScreen() {
  if (isVisible()) {
    close();  // closeEvent and hideEvent run the steps
    return;
  }
  m_finishOnHide = true;
  closeEvent(nullptr);
  hideEvent(nullptr);
}

// The first steps of closing; the close command is refused while a report runs.
void ReportsScreen::closeEvent(QCloseEvent* event) {
  if (m_switches.ReportsBusy) {
    if (event) event->ignore();
    m_dialogue->Tell(ExitWhileBusyMessage);
    return;
  }
  // Closing leaves the box that has the focus; the window losing the activation does not.
  const int current = m_currentEntryBox;
  if (IsNumberBox(current)) NumberBoxLeft(current);
  m_finishOnHide = true;
  for (Weekday d = 1; d <= 7; ++d)
    m_settings.RunInfoFiles[d] = BoxText(EntryBox(kMondayBox + d - 1));
  LeaveBusyState();
  RefocusEntryBox();
  if (event) event->accept();
}

// The last steps, once the window is closed: the main window takes over again.
void ReportsScreen::hideEvent(QHideEvent* event) {
  if (event) QWidget::hideEvent(event);
  if (!m_finishOnHide) return;
  m_finishOnHide = false;
  if (m_closed.enableMainWindow) m_closed.enableMainWindow();
  m_currentEntryBox = 0;
  if (m_closed.focusMainWindow) m_closed.focusMainWindow();
}

}  // namespace quorvel
