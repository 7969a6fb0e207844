// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system clipboard's text, handed to the clipboard whole. Every step says whether the
// clipboard took the text.
#include <QByteArray>
#include <string>
#include <string_view>

namespace quorvel {

class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  // Empties the clipboard.
  virtual bool Empty() = 0;
  // Replaces the clipboard's text with `text`.
  virtual bool SetText(std::string_view text) = 0;
};

// Puts `text` (UTF-8) on the system clipboard as it is, without a UTF-16 copy twice its size;
// true when the clipboard holds all of it afterwards.
bool PutOnClipboard(std::string_view text);
// The same for bytes the clipboard may share rather than copy.
bool PutOnClipboard(const QByteArray& bytes);

// The clipboard of the running QGuiApplication. A step fails when there is no clipboard or
// reading the text back does not give what was put there.
class SystemClipboard : public TextClipboard {
 public:
  bool Empty() override;
  bool SetText(std::string_view text) override;
};

}  // namespace quorvel
