/*
 * Converts twips to pixels, centres a window on its screen and turns a key press into a character
 * code, each as a free function that keeps no state.
 */
#pragma once
// Stand-ins for the platform layer's twips, centring and key-code helpers until they land on
// this branch; same names and meaning.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace quorvel {

inline constexpr int kNoCharacter = -1;

inline int TwipsToPixels(int twips, int dpi) {
  // There are 1440 twips to an inch, so at 96 dpi 1440 twips give 96 pixels and 100 give 7 (6.67
  // rounded).
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / 1440.0));
}

inline void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // The frame size counts the title bar and borders, so the whole window is centred.
  const QSize size = window.frameGeometry().size();
  window.move(area.left() + (area.width() - size.width()) / 2,
              area.top() + (area.height() - size.height()) / 2);
}

inline int KeyCharacterCode(const QKeyEvent& e) {
  const int key = e.key();
  if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
      (e.modifiers() & Qt::AltModifier))
    return kNoCharacter;
  if (e.modifiers() & Qt::ControlModifier) {
    // Ctrl+A gives 1 and Ctrl+Z gives 26; this must come before the plain Backspace test, which
    // would give 8 for Ctrl+Backspace too.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    if (key == Qt::Key_Backspace) return 127;
  }
  if (key == Qt::Key_Backspace) return 8;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return 13;
  if (key == Qt::Key_Escape) return 27;
  const QString text = e.text();
  if (text.isEmpty() || !text.at(0).isPrint()) return kNoCharacter;
  return static_cast<int>(text.at(0).unicode());
}

}  // namespace quorvel
