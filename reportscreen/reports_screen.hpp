// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reports screen QRVLREPT: the destination options, the report inputs, the estimates and
// the report buttons. It makes a request of its boxes and settings for each report, does its
// busy state, focus and beep around the channel, and answers the channel through its report
// dialogue; the writers, the channel and the file destination live in reports/.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/schedule_engine.hpp"
#include "entry/reports_key_filter.hpp"
#include "reports/report_settings.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QKeyEvent;

namespace quorvel {

class Beeper;
class HelpService;
class MessageProtocol;
class ScreenReportDialogue;
class TextClipboard;
class TextPrinter;
struct SharedSwitches;

// The context of the screen: what it works with and does not own; all of it outlives it.
struct ReportsScreenContext {
  const ScheduleEngine& engine;
  ReportSettings& settings;
  SharedSwitches& switches;
  MessageProtocol& messages;
  Beeper& beeper;
  HelpService& help;
  TextPrinter& printer;
  TextClipboard& clipboard;
};

// What a closing hands back to the main screen, in this order: its window is enabled, then
// the focus goes back to its current entry box. A feed's week opened on the screen (Ctrl+O)
// goes to the main screen's run boxes through `feedOpened`.
struct ReportsScreenExit {
  std::function<void()> enableMainWindow;
  std::function<void()> focusMainWindow;
  std::function<void(const TodsWeek&)> feedOpened{};
};

class ReportsScreen : public QWidget {
  Q_OBJECT

 public:
  // `closed` runs as the last steps of a closing, once the window is closed.
  ReportsScreen(const ReportsScreenContext& context, ReportsScreenExit closed,
                QWidget* parent = nullptr);
  ~ReportsScreen() override;

  // The opening steps, then the window is shown with the focus in the file name box.
  void OpenScreen();

  void EnterBusyState();
  void LeaveBusyState();
  void RefocusEntryBox();
  void WarningBeep();
  void ResetFileNameBox();
  // The key filter of every entry box except the header box: returns the code the box is to
  // receive, 0 when the key is swallowed.
  int FilterEntryKey(int key);
  void CloseReportsScreen();
  // Produces a report of this kind, with the busy state, focus and beep around it.
  void StartReport(ReportKind kind);
  // The entry box that gets the focus back after any button, 0 while the screen is closed.
  int CurrentEntryBox() const { return m_currentEntryBox; }

  QLineEdit* EntryBox(int n) const { return m_boxes[static_cast<std::size_t>(n)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  void FillEstimates();
  int BoxNumber(const QObject* widget) const;
  int FocusedBox() const;
  void FocusBox(int n);
  void EntryBoxFocused(int n);
  void NumberBoxLeft(int n);
  void Undo();
  void ShowHelpTopic(int topic);
  void HelpClicked();
  void HelpReleased();
  void SetBusyControlsEnabled(bool enabled);
  void SetCommandButtonsEnabled(bool enabled);
  // Applies the key rules (the header box's own included) to a key in box n; true when the
  // key is swallowed.
  bool ApplyKeyRules(int n, int key);
  bool EntryKeyPressed(int n, QKeyEvent* event);
  bool KeyReleased(int n, QKeyEvent* event);
  void SetBoxText(int n, const std::string& text, int cursor);
  QRadioButton*& Option(ReportDestination d) { return m_options[static_cast<std::size_t>(d)]; }
  QPushButton*& ReportButton(ReportKind k) { return m_reportButtons[static_cast<std::size_t>(k)]; }
  // Ctrl+O: the open-feed dialog, then the week it read in place of any before.
  void OpenFeed();
  // A blank day box says which feed and week it takes its runs from.
  void ShowFeedInDayBoxes();

  const ScheduleEngine& m_engine;
  ReportSettings& m_settings;
  SharedSwitches& m_switches;
  Beeper& m_beeper;
  HelpService& m_helpService;
  ReportsScreenExit m_closed;
  MessageProtocol& m_messages;
  TextPrinter& m_printer;
  TextClipboard& m_clipboard;
  std::unique_ptr<ScreenReportDialogue> m_dialogue;

  int m_currentEntryBox = 0;    // CurrentEntryBox: 1..12 while open
  std::string m_undoText;       // EntryUndoText
  int m_undoCursor = 0;         // EntryUndoCursor
  bool m_finishOnHide = false;  // closing has begun: the hide ends it

  std::array<QLineEdit*, kEntryBoxCount + 1> m_boxes{};   // 1..12
  std::array<QLabel*, kEntryBoxCount + 1> m_boxLabels{};  // the label ahead of each box, or null
  std::array<QLabel*, 8> m_dayLabels{};
  std::array<QRadioButton*, 4> m_options{};       // by ReportDestination 1..3
  std::array<QPushButton*, 6> m_reportButtons{};  // by ReportKind 1..5
  QLabel* m_printTo = nullptr;
  QLabel* m_currentAction = nullptr;
  QLabel* m_signupNames = nullptr;
  QLabel* m_reportTypes = nullptr;
  QLabel* m_reportSizes = nullptr;
  QLabel* m_reportPages = nullptr;
  QPushButton* m_stop = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_undo = nullptr;
  QPushButton* m_help = nullptr;
};

}  // namespace quorvel
