// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The message dialog.
#include "message_dialog.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "mainscreen/message_geometry.hpp"
#include "platform/text_measure.hpp"
#include "platform/twips.hpp"
#include "platform/window_fonts.hpp"
#include "platform/window_helpers.hpp"

namespace quorvel {

// Shows one modal message and hands back the number of the button that ended it. ShowMessage()
// builds the dialog, beeps and blocks in exec(); the constructor measures the text and places the
// controls by LayOutMessage(). A button, Esc and closing the window all write to m_result, a
// reference to the protocol's MessageResult, so that variable must outlive the dialog.
MessageDialog::MessageDialog(const std::string& text, int kind, int& result, QWidget* parent)
    : QDialog(parent), m_result(result), m_buttons(ButtonsOfKind(kind)) {
  setObjectName(QStringLiteral("QRVLMSG"));
  setWindowTitle(QStringLiteral("Quorvel"));
  setModal(true);
  // Set before the text is measured, as the measuring takes font(); the label and buttons inherit
  // it.
  setFont(WindowFont());
  const int dpi = LogicalDpi(*this);

  QScreen* screen = QGuiApplication::primaryScreen();
  // The screen size affects only the centring, so with no screen the dialog still gets its full
  // size.
  const QSize screenTwips = screen ? QSize(PixelsToTwips(screen->geometry().width(), dpi),
                                           PixelsToTwips(screen->geometry().height(), dpi))
                                   : QSize(0, 0);
  const QSize measured = MeasureTextTwips(font(), text, dpi);
  const MessageGeometry g = LayOutMessage(kind, measured.width(), measured.height(),
                                          screenTwips.width(), screenTwips.height());

  m_picture = new QLabel(DisplayLines(text), this);
  m_picture->setObjectName(QStringLiteral("Picture1"));
  m_picture->setTextFormat(Qt::PlainText);
  m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_picture->setWordWrap(false);
  PlaceInTwips(*m_picture, {g.textLeft, g.textTop, g.textWidth, g.textHeight});
  // Readers say a dialog's description as it opens: the message, its lines run together.
  setAccessibleDescription(m_picture->text().split(QLatin1Char('\n')).join(QLatin1Char(' ')));

  m_command1 = new QPushButton(QString::fromUtf8(m_buttons.first.data()), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  PlaceInTwips(*m_command1, {g.button1Left, g.buttonTop, g.buttonWidth, g.buttonHeight});
  // Created for one-button kinds as well, with an empty caption and then hidden, so the code below
  // has no null pointer to handle.
  m_command2 = new QPushButton(
      QString::fromUtf8(m_buttons.second.data(), static_cast<qsizetype>(m_buttons.second.size())),
      this);
  m_command2->setObjectName(QStringLiteral("Command2"));
  PlaceInTwips(*m_command2, {g.button2Left, g.buttonTop, g.buttonWidth, g.buttonHeight});
  m_command2->setVisible(g.secondVisible);
  connect(m_command1, &QPushButton::clicked, this, [this] { Press(1); });
  connect(m_command2, &QPushButton::clicked, this, [this] { Press(2); });

  QPushButton* first = m_buttons.defaultButton == 2 ? m_command2 : m_command1;
  QPushButton* other = first == m_command1 ? m_command2 : m_command1;
  first->setDefault(true);
  // A kind whose default is button 2 also has it first in the tab order, and it holds the focus as
  // the dialog opens.
  QWidget::setTabOrder(first, other);
  first->setFocus();

  resize(TwipsToPixels(g.dialogWidth, dpi), TwipsToPixels(g.dialogHeight, dpi));
  TrimSystemMenu(*this, {kMenuMaximize, kMenuMinimize, kMenuSize, kMenuRestore});
  move(TwipsToPixels(g.dialogLeft, dpi), TwipsToPixels(g.dialogTop, dpi));
}

void MessageDialog::Press(int button) {
  m_result = button;
  // Set before accept(), so a close event that follows leaves the chosen result alone.
  m_pressed = true;
  accept();
}

// Goes through Press(), which ends in accept(): exec() returns Accepted for Esc too, so what was
// chosen must be read from the result.
void MessageDialog::reject() {
  Press(m_buttons.cancelButton);
}

void MessageDialog::closeEvent(QCloseEvent* event) {
  // Closing the window without a button counts as the cancel button.
  if (!m_pressed) m_result = m_buttons.cancelButton;
  QDialog::closeEvent(event);
}

void DialogMessages::ShowMessage() {
  MessageDialog dialog(MessageText, MessageKind, MessageResult, QApplication::activeWindow());
  WarningBeep(m_switches, m_beeper);
  ShowActive(dialog);
  dialog.exec();
}

}  // namespace quorvel
