// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: layout from a twips table, the opening steps, topic display, Print with
// Retry, Copy, and the keys of the topic list.
#include "help/help_window.hpp"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "help/help_topics.hpp"
#include "platform/access_keys.hpp"
#include "platform/accessibility.hpp"
#include "platform/key_codes.hpp"
#include "platform/twips.hpp"
#include "platform/window_fonts.hpp"
#include "platform/window_helpers.hpp"
#include "text/shared_messages.hpp"

namespace quorvel {
namespace {

constexpr int kWindowWidth = 8760;
constexpr int kWindowHeight = 4845;
constexpr TwipsRect kList1 = {120, 30, 1695, 3930};
constexpr TwipsRect kHelptext = {1920, 45, 6735, 5040};
constexpr TwipsRect kCancel = {120, 4080, 855, 300};
constexpr TwipsRect kPrint = {1080, 4080, 735, 300};
constexpr TwipsRect kCopy = {120, 4440, 1695, 300};

constexpr int kCtrlC = 3;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

HelpWindow::HelpWindow(SharedSwitches& switches, MessageProtocol& messages, TextPrinter& printer,
                       TextClipboard& clipboard, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_switches(switches),
      m_messages(messages),
      m_printer(printer),
      m_clipboard(clipboard) {
  InstallAccessibleInterfaces();
  setObjectName("QRVLHELP");
  setFont(WindowFont());
  const int dpi = LogicalDpi(*this);
  setFixedSize(TwipsToPixels(kWindowWidth, dpi), TwipsToPixels(kWindowHeight, dpi));

  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  List1->setAccessibleName("Help topics");
  PlaceInTwips(*List1, kList1);
  List1->setFocusPolicy(Qt::StrongFocus);
  List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List1->installEventFilter(this);
  connect(List1, &QListWidget::currentTextChanged, this, &HelpWindow::ShowHelpTopic);

  Label_Helptext = new QLabel(this);
  Label_Helptext->setObjectName("Label_Helptext");
  PlaceInTwips(*Label_Helptext, kHelptext);
  Label_Helptext->setTextFormat(Qt::PlainText);  // topics contain "<" and ">"
  Label_Helptext->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(9);
  Label_Helptext->setFont(fixed);

  struct ButtonRow {
    QPushButton*& button;
    const char* objectName;
    const char* caption;
    TwipsRect rect;
    void (HelpWindow::*action)();
  };
  const std::array<ButtonRow, 3> buttons = {{
      {Command_Cancel, "Command_Cancel", "&Cancel", kCancel, &HelpWindow::CancelHelp},
      {Command_Print, "Command_Print", "&Print", kPrint, &HelpWindow::PrintHelpText},
      {Command_Copy, "Command_Copy", "Copy to clip&board", kCopy, &HelpWindow::CopyHelpText},
  }};
  for (const ButtonRow& row : buttons) {
    row.button = new QPushButton(QString::fromUtf8(row.caption), this);
    row.button->setObjectName(row.objectName);
    PlaceInTwips(*row.button, row.rect);
    // The buttons never take the focus; they act the moment they are pressed.
    row.button->setFocusPolicy(Qt::NoFocus);
    row.button->setAutoDefault(false);
    connect(row.button, &QPushButton::pressed, this, row.action);
    PressOnEveryAccessKey(*row.button);
  }
  setFocusProxy(List1);
}

void HelpWindow::RaiseHelp() {
  if (!isVisible()) return;
  if (isMinimized()) showNormal();
  ShowActive(*this);
}

void HelpWindow::ShowHelp() {
  if (isVisible()) {
    RaiseHelp();
    return;
  }
  OpeningSteps();
  ShowActive(*this);
  List1->setFocus();
}

void HelpWindow::CloseHelp() {
  close();
}

void HelpWindow::OpeningSteps() {
  CentreOnScreen(*this);
  {
    const QSignalBlocker quiet(List1);
    List1->clear();
    for (const HelpTopicEntry& topic : HelpTopics()) List1->addItem(FromUtf8(topic.Name));
    List1->setCurrentRow(-1);
  }
  // A request always names a topic; should none be set, the first one is shown.
  const int topic = m_switches.HelpTopic >= 0 && m_switches.HelpTopic < kHelpTopicCount
                        ? m_switches.HelpTopic
                        : 0;
  List1->setCurrentRow(topic);
}

void HelpWindow::ShowHelpTopic(const QString& name) {
  const int index = FindHelpTopic(name.toStdString());
  if (index < 0) return;
  SetHelpCaption(HelpTopics()[static_cast<std::size_t>(index)].HelpTopicTitle);
  SetHelpText(HelpTopicText(index));
}

void HelpWindow::SetHelpCaption(std::string_view title) {
  setWindowTitle(FromUtf8(HelpCaption(title)));
}

void HelpWindow::SetHelpText(const std::string& text) {
  m_helpText = text;
  // The label breaks lines at LF; the CR of each CR LF would only show as a stray mark.
  QString shown = FromUtf8(text);
  shown.remove(QChar('\r'));
  Label_Helptext->setText(shown);
}

void HelpWindow::CancelHelp() {
  m_switches.HelpTopic = -1;
  close();
}

bool HelpWindow::RefuseWhileBusy() {
  if (!m_switches.ReportsBusy) return false;
  ShowMessageAndRefocus(HelpPrintWhileBusyMessage, kMessageOk);
  return true;
}

int HelpWindow::ShowMessageAndRefocus(std::string_view text, int kind) {
  const int answer = m_messages.Ask(text, kind);
  activateWindow();
  List1->setFocus();
  return answer;
}

bool HelpWindow::RetryPrinting() {
  return ShowMessageAndRefocus(PrinterNotReadyMessage, kMessageRetryCancel) == 1;
}

void HelpWindow::PrintHelpText() {
  List1->setFocus();
  if (RefuseWhileBusy()) return;
  const std::string text = m_helpText;  // the topic cannot change under a modal message
  m_printer.SetDocumentName(windowTitle().toStdString());
  // A failed step is retried where it failed. Cancel on a line still ends the document, so
  // what was sent is printed; Cancel on the end itself drops the document.
  for (std::string_view line : SplitTextLines(text)) {
    while (!m_printer.PrintLine(line)) {
      if (RetryPrinting()) continue;
      if (!m_printer.EndDocument()) m_printer.AbandonDocument();
      return;
    }
  }
  while (!m_printer.EndDocument()) {
    if (!RetryPrinting()) {
      m_printer.AbandonDocument();
      return;
    }
  }
}

void HelpWindow::CopyHelpText() {
  List1->setFocus();
  if (RefuseWhileBusy()) return;
  if (!m_clipboard.Empty() || !m_clipboard.SetText(m_helpText)) {
    ShowMessageAndRefocus(kUnableToCopyMessage, kMessageOk);
  }
}

void HelpWindow::StepToTopicStartingWith(char32_t character) {
  const QString first = QString::fromUcs4(&character, 1);
  const int count = List1->count();
  const int current = List1->currentRow();
  // From the row after the current one round to the current one itself.
  for (int step = 1; step <= count; ++step) {
    const int row = (current + step) % count;
    if (List1->item(row)->text().startsWith(first, Qt::CaseInsensitive)) {
      List1->setCurrentRow(row);
      return;
    }
  }
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = KeyCharacterCode(*key);
    if (code != kNoCharacter) m_switches.KeyPressSeen = 1;
    // Every copy key of the list (Ctrl+Insert, the Copy key) copies the topic, with the busy
    // refusal, never the list entry's name.
    if (code == kCtrlC || key->matches(QKeySequence::Copy)) {
      CopyHelpText();
      return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      CancelHelp();
      return true;
    }
    // The list's own search stays put on a quickly repeated letter; each press steps on here.
    if (code > ' ' && code != kDeleteCharCode) {
      StepToTopicStartingWith(static_cast<char32_t>(code));
      return true;
    }
  } else if (watched == List1 && event->type() == QEvent::KeyRelease) {
    m_switches.KeyPressSeen = 0;
  }
  return QWidget::eventFilter(watched, event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    CancelHelp();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quorvel
