// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window QRVLMAIN: run-total entry, options, keypad, command buttons and the three
// result columns. It shows what the engine computes (it implements ScheduleDisplay) and owns
// only its own entry state; the program-wide objects are handed in.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/schedule_engine.hpp"
#include "entry/input_key_filter.hpp"
#include "platform/beep.hpp"
#include "platform/message_protocol.hpp"
#include "platform/window_services.hpp"
#include "settings/settings_file.hpp"
#include "settings/shared_switches.hpp"

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QRadioButton;

namespace quorvel {

// The context of the main window: what it works with and does not own.
struct MainWindowContext {
  ScheduleEngine& engine;
  const SettingsData& settings;
  SharedSwitches& switches;
  MessageProtocol& messages;
  Beeper& beeper;
  HelpService* help = nullptr;
  ReportsScreenService* reports = nullptr;
  std::function<void()> endProgram;  // Command_Exit; empty: quit the event loop
  // A TODS feed (a folder or a zip file) dropped on the window; empty: drops are refused.
  std::function<void(const std::string& feed)> openFeed{};
};

class MainWindow : public QWidget, public ScheduleDisplay {
  Q_OBJECT
 public:
  // Builds the window in start-up order and runs the first recalculation; the engine must
  // already hold the settings (ApplySettings). The caller shows it.
  explicit MainWindow(MainWindowContext context);
  ~MainWindow() override;

  // ScheduleDisplay
  std::string_view RunBoxText(Weekday d) const override { return m_runText[d]; }
  void ClearResults() override;
  void ShowInvalidPriorities() override;
  void ShowResultTexts(const ResultTexts& texts) override;
  void ResultsReady() override;

  // The focus back to the current entry box (nothing before the first box had it).
  void RefocusInputBox();
  // The reports screen calls this as it closes: the window is enabled and refocused.
  void ReportsScreenClosed();
  // Puts run totals (index Weekday) into Text_Mo .. Text_Su; each box recalculates as after
  // typing.
  void EnterRunTotals(const std::array<std::int32_t, 8>& totals);

  int CurrentInputBox() const { return m_currentInputBox; }
  const std::string& ExtraDayPriority(int workweek) const { return m_extraDayPriority[workweek]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A feed dropped on the window (main_window_feed_drop.cpp).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // The same for a drag or drop event on an entry box: true when it named a feed.
  bool FeedDropped(QEvent* event);

 private:
  // The feed a drag or drop names, when the window takes one now; then takes it.
  std::optional<std::string> FeedOnOffer(const QMimeData* data) const;
  void TakeFeed(QDropEvent& drop, const std::string& feed);
  // Layout (main_window_layout.cpp)
  void BuildControls();
  void SetStartCaptions();
  void SetAccessibleTexts();  // what screen readers say of the controls
  void AnnounceResults();
  QPushButton* AddButton(const char* name, const char* caption, int left, int top, int width,
                         int height, std::function<void()> action);

  // Entry (main_window_entry.cpp)
  int BoxNumber(const QObject* object) const;
  void BoxFocusIn(int n);
  bool BoxKeyPress(int n, QKeyEvent* event);
  void KeyReleased(const QKeyEvent* event);
  void ApplyOutcome(QLineEdit* box, const KeyOutcome& outcome);
  void RestoreUndo(QLineEdit* box);
  void RunBoxChanged(Weekday d, const QString& text);
  void RunBoxLeft(Weekday d);
  void Undo();
  void Clear();
  void OpenHelp(int topic);

  // Options (main_window_options.cpp)
  void SelectWorkweek(int workweek);
  void ToggleConsecutive(bool checked);
  void ToggleSound(bool checked);
  void PrioritiesChanged(const QString& text);
  void SetPriorityKeypadEnabled(bool enabled);
  void Report();

  // Keypad (main_window_keypad.cpp)
  void BuildKeypad();

  void Warn() { WarningBeep(m_switches, m_beeper); }

  ScheduleEngine& m_engine;
  const SettingsData& m_settings;
  SharedSwitches& m_switches;
  MessageProtocol& m_messages;
  Beeper& m_beeper;
  HelpService* m_help;
  ReportsScreenService* m_reports;
  std::function<void()> m_endProgram;
  std::function<void(const std::string&)> m_openFeed;

  // Entry state of this window.
  int m_currentInputBox = 0;  // 1..7 the run boxes, 8 the priority box, 0 before the first
  std::string m_inputUndoText;
  int m_inputUndoCursor = 0;
  std::array<std::string, 8> m_runText;           // the run boxes' texts, for the engine
  std::array<std::string, 7> m_extraDayPriority;  // per workweek length 4..6, as typed

  std::array<QLineEdit*, 9> m_box{};  // 1..7 Text_Mo..Text_Su, 8 Text_Priorities
  std::array<QLabel*, 7> m_result{};  // the seven result labels, in ResultTexts order
  QLabel* m_invalidPriorities = nullptr;
  QPushButton* m_report = nullptr;
  std::array<QRadioButton*, 7> m_workweek{};  // 4..6
  QCheckBox* m_consecutive = nullptr;
  QCheckBox* m_sound = nullptr;
  std::array<QPushButton*, 6> m_priorityDisabledKeys{};  // 0, 8, 9, Copy, <, >
};

}  // namespace quorvel
