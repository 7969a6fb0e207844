#pragma once
// Everything the report channel asks or tells its surroundings: the message dialog, the
// progress text, letting window events run (the Stop button sets StopRequested meanwhile), the
// busy state and focus of the reports screen, the entry boxes it reads, and the printer and
// clipboard. The reports screen implements it for the windows, quorvel-calc for a terminal.
#include <csignal>
#include <string>
#include <string_view>

#include "engine/schedule_engine.hpp"

namespace quorvel {

class ReportOutput;
class ClipboardPort;

// The message kinds the channel uses, and their buttons.
inline constexpr int kOkMessage = 2;           // "&OK"
inline constexpr int kRetryCancelMessage = 3;  // "&Retry", "&Cancel"
inline constexpr int kOkCancelQuestion = 257;  // "&OK", "&Cancel" (the default)

class ReportHost {
 public:
  virtual ~ReportHost() = default;

  // The modal message dialog: kind 2 "&OK"; 3 "&Retry"/"&Cancel"; 257 "&OK"/"&Cancel".
  // Returns 1 for the first button and 2 for the second.
  virtual int ShowMessage(std::string_view text, int kind) = 0;
  // The caption of Label_CurrentAction. `done` is the share written so far (0..1), for a
  // progress bar; the screen shows only the text.
  virtual void ShowProgress(std::string_view text, double done) = 0;
  // Pending window events run here; the Stop button may set StopRequested.
  virtual void LetEventsRun() {}
  // A host whose LetEventsRun only turns a set flag into StopRequested may hand out that flag:
  // after each item the channel then reads it in place of the call.
  virtual const volatile std::sig_atomic_t* StopFlag() const { return nullptr; }

  virtual void EnterBusyState() {}
  virtual void LeaveBusyState() {}
  virtual void RefocusEntryBox() {}  // the box numbered CurrentEntryBox
  virtual void FocusHelpButton() {}
  virtual void WarningBeep() {}

  // The entry boxes the channel reads, and the header box it writes back cut to 66.
  virtual std::string HeaderBoxText() const = 0;
  virtual void SetHeaderBoxText(std::string_view text) = 0;
  virtual std::string FileNameBoxText() const = 0;
  virtual std::string WeekdayBoxText(Weekday d) const = 0;

  // The printer and the clipboard; null where there is none.
  virtual ReportOutput* Printer() { return nullptr; }
  virtual ClipboardPort* Clipboard() { return nullptr; }
};

}  // namespace quorvel
