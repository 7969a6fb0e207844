// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small dialog that opens a TODS feed from the window: it asks the feed (a folder or a zip
// file), the week (any date of it, the next Monday unless changed) and the job type, and reads
// the week as quorvel --tods does. A problem is a message and the dialog stays open; the
// reports screen applies what was read. No layout of the program's fixed windows changes.
#include <QDate>
#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "tods/tods_feed.hpp"

class QDateEdit;
class QLineEdit;

namespace quorvel {

class MessageProtocol;

class OpenFeedDialog : public QDialog {
 public:
  // `feed` fills the feed box (the feed opened last, or nothing).
  OpenFeedDialog(const std::array<std::string, 8>& dayNames, MessageProtocol& messages,
                 const std::string& feed, QWidget* parent = nullptr);

  // The week read, once the dialog was accepted.
  const TodsOutcome& Outcome() const { return m_outcome; }

  // The Monday after `today` (a week on, when today is a Monday).
  static QDate NextMonday(QDate today);

 private:
  void OpenPressed();

  const std::array<std::string, 8>& m_dayNames;
  MessageProtocol& m_messages;
  QLineEdit* m_feed = nullptr;
  QDateEdit* m_week = nullptr;
  QLineEdit* m_jobType = nullptr;
  TodsOutcome m_outcome;
};

// Runs the dialog over `parent`, `feed` in its feed box: the week read, or nothing when it was
// cancelled. The caller puts the week where it is used.
std::shared_ptr<const TodsWeek> AskForFeedWeek(const std::array<std::string, 8>& dayNames,
                                               MessageProtocol& messages, const std::string& feed,
                                               QWidget* parent);

// What a blank day box says once a feed's week is loaded: "NAME, week of YYYY-MM-DD", the
// feed named by its last part.
QString FeedWeekText(const TodsWeek& week);

}  // namespace quorvel
