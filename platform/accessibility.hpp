// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What screen readers get from the program's fixed-geometry windows, beside what they draw:
// the windows as frames, headings as headings, and side-by-side multi-line labels read as one
// list with an item per line. Nothing here changes what is drawn or where.
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QWidget;

namespace quorvel {

// Installs the program's accessibility interfaces, once: every window of the program that is
// not a dialog reads as a frame, and the labels marked below read as headings or lists.
// Windows call it as they are built.
void InstallAccessibleInterfaces();

// The label reads as a heading named `name` (its caption without the blanks that draw its
// rule).
void ReadAsHeading(QLabel& label, const QString& name);

// Labels side by side whose lines pair up (names, values, percentages) read as one list named
// `name` in the place of the first: one item per line that is not empty in every column, the
// columns' texts of that line trimmed and joined by ", " (by a blank after a colon). The other
// columns are left out of what readers see. Naming the list also keeps the labels from telling
// readers of every text they are given: AnnounceRows tells them once.
void ReadAsRows(const std::vector<QLabel*>& columns, const QString& name);

// The items of the list whose first column is `first`, as readers get them.
QStringList RowsOf(const QLabel& first);

// A caption as a reader says it: without its access key mark and a closing colon.
QString SpokenCaption(const char* caption);

// The day's name as a reader should say it: the weekday in full where the window shows the
// usual two-letter name (Monday for "Mo"), otherwise the name shown (Weekday 1..7).
QString SpokenDayName(int weekday, const QString& shown);

// Tells readers once that the list changed: its description becomes the summary (readers are
// told of that change), unless it already is.
void AnnounceRows(QLabel& first, const QString& summary);

}  // namespace quorvel
