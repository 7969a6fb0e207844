// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Options: the workweek length with its own priority sequence, the strategy and sound
// switches, and the priority box's validation.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "mainscreen/main_window.hpp"

namespace quorvel {

void MainWindow::SelectWorkweek(int workweek) {
  m_engine.WorkweekLength = static_cast<std::int16_t>(workweek);
  m_box[kPriorityBox]->setText(QString::fromStdString(m_extraDayPriority[workweek]));
  RefocusInputBox();
  m_engine.Recalculate();
}

void MainWindow::ToggleConsecutive(bool checked) {
  m_engine.MaximizeConsecutive = checked ? 1 : 0;
  RefocusInputBox();
  // The strategy only applies to 4- and 5-day workweeks.
  if (m_engine.WorkweekLength <= 5) m_engine.Recalculate();
}

void MainWindow::ToggleSound(bool checked) {
  RefocusInputBox();
  m_switches.SoundOn = checked ? 1 : 0;
}

void MainWindow::PrioritiesChanged(const QString& text) {
  const std::string s = text.toStdString();
  m_extraDayPriority[m_engine.WorkweekLength] = s;
  // Valid only as a permutation of the digits 1 to 7.
  m_engine.SetPriorityText(s);
  m_engine.Recalculate();
}

void MainWindow::SetPriorityKeypadEnabled(bool enabled) {
  for (QPushButton* key : m_priorityDisabledKeys) key->setEnabled(enabled);
}

}  // namespace quorvel
