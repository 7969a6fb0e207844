// The system beep through Qt.
#include "beep.hpp"

#include <QApplication>

namespace quorvel {

void SystemBeeper::Beep() {
  QApplication::beep();
}

}  // namespace quorvel
