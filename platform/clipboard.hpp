#pragma once
// The system clipboard's text. The text is kept here and handed to the clipboard whole, so
// a caller that appends many lines pays for each character once, not once per line.
// Every step says whether the clipboard took the text.
#include <QByteArray>
#include <string>
#include <string_view>

namespace quorvel {

class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  // Empties the clipboard and the kept text.
  virtual bool Empty() = 0;
  // Replaces the clipboard's text (and the kept text) with `text`.
  virtual bool SetText(std::string_view text) = 0;
  // Adds `text` to the kept text only; Publish hands the whole kept text over.
  virtual void AppendText(std::string_view text) = 0;
  virtual bool Publish() = 0;
  virtual const std::string& KeptText() const = 0;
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
  void AppendText(std::string_view text) override { m_text += text; }
  bool Publish() override;
  const std::string& KeptText() const override { return m_text; }

 private:
  std::string m_text;
};

}  // namespace quorvel
