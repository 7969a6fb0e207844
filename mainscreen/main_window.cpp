// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: start-up order, the result display and closing.
#include "mainscreen/main_window.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/text_measure.hpp"
#include "platform/window_helpers.hpp"
#include "text/shared_messages.hpp"

namespace quorvel {

MainWindow::MainWindow(MainWindowContext context)
    : m_engine(context.engine),
      m_settings(context.settings),
      m_switches(context.switches),
      m_messages(context.messages),
      m_beeper(context.beeper),
      m_help(context.help),
      m_reports(context.reports),
      m_endProgram(std::move(context.endProgram)),
      m_openFeed(std::move(context.openFeed)) {
  if (!m_endProgram) m_endProgram = [] { QCoreApplication::quit(); };
  setAcceptDrops(static_cast<bool>(m_openFeed));
  BuildControls();
  CentreOnScreen(*this);

  // The settings' start values: the workweek option, both check boxes in step with their
  // flags, and each workweek length's own priority sequence.
  m_engine.SetDisplay(this);
  for (int w = 4; w <= 6; ++w) m_extraDayPriority[w] = m_settings.DefaultExtraDayPriority[w];
  m_workweek[m_engine.WorkweekLength]->setChecked(true);
  m_consecutive->setChecked(m_engine.MaximizeConsecutive == 1);
  m_switches.SoundOn = m_settings.SoundOn;
  m_sound->setChecked(m_switches.SoundOn == 1);
  for (int w = 4; w <= 6; ++w)
    connect(m_workweek[w], &QRadioButton::toggled, this, [this, w](bool on) {
      if (on) SelectWorkweek(w);
    });
  connect(m_consecutive, &QCheckBox::clicked, this, &MainWindow::ToggleConsecutive);
  connect(m_sound, &QCheckBox::clicked, this, &MainWindow::ToggleSound);

  SetStartCaptions();
  m_switches.HelpTopic = -1;
  TrimSystemMenu(*this, {kMenuMaximize, kMenuSize});

  // The last step of loading: the current sequence into the priority box, whose change
  // handler validates it and runs the first recalculation.
  const QString priorities = QString::fromStdString(m_extraDayPriority[m_engine.WorkweekLength]);
  if (m_box[kPriorityBox]->text() == priorities)
    PrioritiesChanged(priorities);
  else
    m_box[kPriorityBox]->setText(priorities);
  m_box[1]->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() {
  if (m_engine.Display() == this) m_engine.SetDisplay(nullptr);
  // Destroying the boxes must not reach the handlers of a half-destroyed window.
  for (QLineEdit* box : m_box)
    if (box) box->removeEventFilter(this);
}

// Within one recalculation the labels are emptied and then refilled or left empty, with no
// event in between; each label is set once, and only when its text changes.
void MainWindow::ClearResults() {
  m_report->setEnabled(false);
  m_invalidPriorities->hide();
}

void MainWindow::ShowInvalidPriorities() {
  for (QLabel* label : m_result)
    if (!label->text().isEmpty()) label->clear();
  m_invalidPriorities->show();
  AnnounceResults();
}

void MainWindow::ShowResultTexts(const ResultTexts& texts) {
  const std::string* columns[] = {&texts.Label_Combinations1, &texts.Label_Combinations2,
                                  &texts.Label_Extras1,       &texts.Label_Extras2,
                                  &texts.Label_Statistics1,   &texts.Label_Statistics2,
                                  &texts.Label_Statistics3};
  for (std::size_t i = 0; i < m_result.size(); ++i) {
    const QString text = DisplayLines(*columns[i]);
    if (m_result[i]->text() != text) m_result[i]->setText(text);
  }
}

void MainWindow::ResultsReady() {
  m_report->setEnabled(true);
  AnnounceResults();
  RefocusInputBox();
}

void MainWindow::RefocusInputBox() {
  if (m_currentInputBox >= 1 && m_currentInputBox <= kPriorityBox)
    m_box[m_currentInputBox]->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ReportsScreenClosed() {
  setEnabled(true);
  activateWindow();
  RefocusInputBox();
}

void MainWindow::Report() {
  RefocusInputBox();
  setEnabled(false);
  if (m_reports)
    m_reports->OpenReportsScreen();
  else
    ReportsScreenClosed();
}

void MainWindow::OpenHelp(int topic) {
  m_switches.HelpTopic = topic;
  if (m_help) m_help->ShowHelp();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_switches.ReportsBusy) {
    event->ignore();
    m_messages.Ask(ExitWhileBusyMessage, kMessageOk);
    return;
  }
  if (m_help) m_help->CloseHelp();
  event->accept();
  // Other windows (the reports screen) may still be open: the program ends here, not when
  // the last of them closes.
  m_endProgram();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const int n = BoxNumber(watched);
  if (n == 0) return QWidget::eventFilter(watched, event);
  if (FeedDropped(event)) return true;  // a feed dropped on a box is dropped on the window
  switch (event->type()) {
    case QEvent::FocusIn:
      BoxFocusIn(n);
      break;
    case QEvent::FocusOut: {
      if (n == kPriorityBox) {
        SetPriorityKeypadEnabled(true);
        break;
      }
      // Another window taking the activation, or the box's own menu, is not leaving the box.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) RunBoxLeft(n);
      break;
    }
    case QEvent::KeyPress:
      return BoxKeyPress(n, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
      // Input methods are off in the boxes; a string committed anyway would bypass the key
      // rules, so it is refused like a refused key.
      if (!static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()) Warn();
      return true;
    case QEvent::KeyRelease:
      KeyReleased(static_cast<const QKeyEvent*>(event));
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quorvel
