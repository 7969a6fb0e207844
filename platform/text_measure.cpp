// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text measurement in a font.
#include "text_measure.hpp"

#include <QFontMetrics>
#include <QStringList>

#include "twips.hpp"

namespace quorvel {

// Decodes UTF-8 text, reduces CR LF to LF, and measures the resulting lines in pixels before
// converting to twips.
QString DisplayLines(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

QSize MeasureTextTwips(const QFont& font, std::string_view text, int dpi) {
  const QFontMetrics metrics(font);
  // Empty pieces are kept, so an empty text measures one line high and zero wide, and a trailing
  // line end adds a line to the height.
  const QStringList lines = DisplayLines(text).split(QLatin1Char('\n'));
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int height = static_cast<int>(lines.size()) * metrics.lineSpacing();
  return QSize(PixelsToTwips(widest, dpi), PixelsToTwips(height, dpi));
}

}  // namespace quorvel
