// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The open-feed dialog: three entry boxes with access keys, Open (Enter) and Cancel (Esc).
// Its buttons take no focus, as the program's own buttons, so Tab moves between the boxes.
#include "reportscreen/open_feed_dialog.hpp"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/message_protocol.hpp"

namespace quorvel {

// Collects a feed path, a date and an optional job type, reads that week, and hands it back only
// if the reading succeeds. AskForFeedWeek runs the dialog modally; OpenPressed builds the request
// and either reports a problem and leaves the dialog open, or stores the outcome and then accepts.
// The outcome therefore has a week to use only after acceptance. The date box starts at
// NextMonday, which adds 8 minus the ISO day number: a Monday (1) moves 7 days on, a Sunday (7)
// moves 1.
QDate OpenFeedDialog::NextMonday(QDate today) {
  return today.addDays(8 - today.dayOfWeek());
}

// The day names and the message protocol are kept as references, so both must outlive the dialog.
OpenFeedDialog::OpenFeedDialog(const std::array<std::string, 8>& dayNames,
                               MessageProtocol& messages, const std::string& feed, QWidget* parent)
    : QDialog(parent), m_dayNames(dayNames), m_messages(messages) {
  setObjectName("OpenFeedDialog");
  setWindowTitle("Open a TODS feed");
  m_feed = new QLineEdit(QString::fromStdString(feed), this);
  m_feed->setObjectName("Text_Feed");
  m_feed->setMinimumWidth(m_feed->fontMetrics().averageCharWidth() * 48);
  m_week = new QDateEdit(NextMonday(QDate::currentDate()), this);
  m_week->setObjectName("Text_Week");
  m_week->setDisplayFormat("yyyy-MM-dd");
  // The weeks that feed dates (YYYYMMDD) can hold whole.
  m_week->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 26));
  m_jobType = new QLineEdit(this);
  m_jobType->setObjectName("Text_JobType");
  m_jobType->setPlaceholderText("every job type");

  auto* form = new QFormLayout;
  auto row = [&](const char* caption, QWidget* box) {
    auto* label = new QLabel(caption, this);
    // The buddy link is what makes the ampersand letter in the caption move the focus to the box.
    label->setBuddy(box);
    form->addRow(label, box);
  };
  row("&Feed (folder or zip):", m_feed);
  row("&Week of:", m_week);
  row("&Job type:", m_jobType);

  auto* open = new QPushButton("&Open", this);
  open->setObjectName("Command_Open");
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("Command_Cancel");
  for (QPushButton* b : {open, cancel}) b->setFocusPolicy(Qt::NoFocus);
  open->setDefault(true);
  connect(open, &QPushButton::pressed, this, &OpenFeedDialog::OpenPressed);
  connect(cancel, &QPushButton::pressed, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(open);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // The size is fixed only after both layouts are filled, because sizeHint is computed from their
  // contents.
  setFixedSize(sizeHint());
  (feed.empty() ? static_cast<QWidget*>(m_feed) : m_week)->setFocus(Qt::OtherFocusReason);
}

void OpenFeedDialog::OpenPressed() {
  TodsRequest request;
  // Trimming comes first, so a path of nothing but spaces is caught by the empty check below.
  request.feed = QDir::fromNativeSeparators(m_feed->text().trimmed()).toStdString();
  request.week = m_week->date().toString("yyyy-MM-dd").toStdString();
  // With the box empty, jobType keeps its default, the case the placeholder describes as every job
  // type.
  if (!m_jobType->text().isEmpty()) request.jobType = m_jobType->text().toStdString();
  if (request.feed.empty()) {
    m_messages.Ask("Name the feed to open: a folder or a zip file.", kMessageOk);
    m_feed->setFocus(Qt::OtherFocusReason);
    return;
  }
  TodsOutcome outcome = ReadTodsWeek(request, m_dayNames);
  // A failed read returns before m_outcome is touched, and the user can correct the path and press
  // Open again.
  if (!outcome.ok()) {
    m_messages.Ask(outcome.problem, kMessageOk);
    m_feed->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The warnings are shown before the move, which would leave outcome.warnings in an unspecified
  // state.
  TellTogether(m_messages, outcome.warnings);
  m_outcome = std::move(outcome);
  accept();
}

std::shared_ptr<const TodsWeek> AskForFeedWeek(const std::array<std::string, 8>& dayNames,
                                               MessageProtocol& messages, const std::string& feed,
                                               QWidget* parent) {
  OpenFeedDialog dialog(dayNames, messages, feed, parent);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // The week is copied into shared ownership because the dialog, and the outcome inside it, is
  // destroyed on return.
  return std::make_shared<const TodsWeek>(dialog.Outcome().week);
}

QString FeedWeekText(const TodsWeek& week) {
  const QFileInfo feed(QString::fromStdString(week.feed));
  // QFileInfo gives an empty file name for a path ending in a slash, such as "feeds/", so the
  // whole path is shown then.
  const QString name = feed.fileName().isEmpty() ? feed.filePath() : feed.fileName();
  // Dates are integers in YYYYMMDD form, split by division: 20260105 gives 2026, then 202601 % 100
  // = 1, then 5.
  const std::int32_t monday = week.dates[1];
  return name + ", week of " +
         QDate(monday / 10000, monday / 100 % 100, monday % 100).toString("yyyy-MM-dd");
}

}  // namespace quorvel
