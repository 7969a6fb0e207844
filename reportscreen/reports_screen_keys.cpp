// The key rules of the reports screen's entry boxes, F1 and the focus events they rely on.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <limits>

#include "platform/key_codes.hpp"
#include "reportscreen/reports_screen.hpp"
#include "settings/shared_switches.hpp"

namespace quorvel {
namespace {

constexpr int kBackspace = kBackspaceCode, kEnter = kEnterCode, kEsc = kEscCode,
              kDelete = kDeleteCharCode;
constexpr int kHelpInputs = 10, kHelpInfoFiles = 18;
constexpr std::int32_t kLargestNumber = 99999;

// Where Enter moves from each box.
constexpr std::array<int, kEntryBoxCount + 1> kEnterMovesTo = {0, 2, 3,  4,  5,  1, 7,
                                                               8, 9, 10, 11, 12, 6};

bool IsWeekdayBox(int n) {
  return n >= kMondayBox && n <= kEntryBoxCount;
}
bool IsNumberBox(int n) {
  return n == kFirstComboBox || n == kFirstExtraBox;
}

// The value of all the leading digits, 0 when there are none. A pasted text may hold more
// digits than 64 bits keep: such a value stays at the largest one instead of wrapping.
std::int64_t LeadingValue(const QString& text) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (QChar c : text) {
    if (c < '0' || c > '9') break;
    const int digit = c.unicode() - '0';
    value = value > (kMost - digit) / 10 ? kMost : value * 10 + digit;
  }
  return value;
}

bool ReleaseOpensHelp(const QKeyEvent& e, const SharedSwitches& switches) {
  return e.key() == Qt::Key_F1 && !e.isAutoRepeat() &&
         (e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
         switches.KeyPressSeen == 0;
}

}  // namespace

int ReportsScreen::FilterEntryKey(int key) {
  const int n = m_currentEntryBox;
  QLineEdit* box = n >= 1 && n <= kEntryBoxCount ? EntryBox(n) : nullptr;
  if (box == nullptr) return key;
  m_switches.KeyPressSeen = 1;
  const int cursor = box->cursorPosition();

  if (IsNumberBox(n) && (key == '>' || key == '<')) {
    const std::int64_t value = LeadingValue(box->text());
    if (key == '>' ? value < kLargestNumber : value > 0) {
      box->setText(QString::number(value + (key == '>' ? 1 : -1)));
      box->setCursorPosition(cursor);
      return 0;
    }
  }
  if (key == kCtrlZCode) {
    SetBoxText(n, m_undoText, m_undoCursor);
    return 0;
  }
  if (key == kEnter) {
    FocusBox(kEnterMovesTo[static_cast<std::size_t>(n)]);
    return 0;
  }
  if (key == '/' && IsWeekdayBox(n)) {
    const int saturday = kMondayBox + 5;
    if (n < saturday) {
      const std::string text = box->text().toStdString();
      FocusBox(saturday);
      for (int d = kMondayBox; d < saturday; ++d) SetBoxText(d, text, cursor);
    } else {
      FocusBox(n == saturday ? saturday + 1 : kMondayBox);
    }
    return 0;
  }
  if (key == kEsc && box->text().isEmpty() && n <= kFirstExtraBox) {
    if (n == kFileNameBox) ResetFileNameBox();
    if (n == kFirstComboBox) box->setText(QString::fromStdString(m_settings.FirstComboDefaultText));
    if (n == kFirstExtraBox) box->setText(QString::fromStdString(m_settings.FirstExtraDefaultText));
    return 0;
  }
  if (key == kEsc) box->clear();  // the rules below swallow it with a beep
  if (key == kDelete && cursor == box->text().size()) WarningBeep();
  if (key == kBackspace && cursor == 0) WarningBeep();
  const bool refused = IsNumberBox(n)
                           ? !((key >= '0' && key <= '9') || key == kBackspace || key == kDelete)
                           : key < 32 && key != kBackspace;
  if (refused) {
    WarningBeep();
    return 0;
  }
  return key;
}

// The header box's own rules; true when the key is swallowed.
bool ReportsScreen::HandleHeaderKey(int key) {
  m_switches.KeyPressSeen = 1;
  QLineEdit* box = EntryBox(kHeaderBox);
  if (key == kEnter) {
    FocusBox(kFileNameBox);
    return true;
  }
  if (key == kEsc) {
    if (box->text().isEmpty() && !m_settings.DefaultHeader.empty()) {
      box->setText(QString::fromStdString(m_settings.DefaultHeader));
    } else {
      box->clear();
      WarningBeep();
    }
    return true;
  }
  if (key == kDelete && box->cursorPosition() == box->text().size()) {
    WarningBeep();
    return true;
  }
  if (key == kBackspace && box->cursorPosition() == 0) WarningBeep();
  if ((key < 32 && key != kBackspace) || key == '"') {
    WarningBeep();
    return true;
  }
  return false;
}

bool ReportsScreen::EntryKeyPressed(int n, QKeyEvent* event) {
  // A character key with Alt that no access key took is refused, as every other refused key.
  if (IsRefusedModifiedCharacter(*event)) {
    WarningBeep();
    return true;
  }
  const int key = KeyCharacterCode(*event);
  if (key == kNoCharacter)
    return false;  // arrows, Home, Delete and the like keep their editing meaning
  if (n == kHeaderBox) return HandleHeaderKey(key);
  return FilterEntryKey(key) == 0;
}

bool ReportsScreen::KeyReleased(int n, QKeyEvent* event) {
  const bool help = ReleaseOpensHelp(*event, m_switches);
  m_switches.KeyPressSeen = 0;
  if (!help) return false;
  if (n == 0) {
    HelpClicked();  // F1 on Command_Help presses it
  } else {
    ShowHelpTopic(n == kNameListBox || IsWeekdayBox(n) ? kHelpInfoFiles : kHelpInputs);
  }
  return true;
}

bool ReportsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_help) {
    if (event->type() == QEvent::KeyPress) {
      if (KeyCharacterCode(*static_cast<QKeyEvent*>(event)) != kNoCharacter)
        m_switches.KeyPressSeen = 1;
    } else if (event->type() == QEvent::KeyRelease) {
      return KeyReleased(0, static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (m_help->rect().contains(at)) HelpReleased();
    }
    return false;
  }
  const int n = BoxNumber(watched);
  if (n == 0) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      EntryBoxFocused(n);
      break;
    case QEvent::FocusOut: {
      // Another window taking the activation is not leaving the box; closing has left it.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (IsNumberBox(n) && !m_finishOnHide && reason != Qt::ActiveWindowFocusReason &&
          reason != Qt::PopupFocusReason)
        NumberBoxLeft(n);
      break;
    }
    case QEvent::KeyPress:
      return EntryKeyPressed(n, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
      return KeyReleased(n, static_cast<QKeyEvent*>(event));
    default:
      break;
  }
  return false;
}

}  // namespace quorvel
