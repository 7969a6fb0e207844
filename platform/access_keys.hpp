#pragma once
// Access keys that press their button at once, every time, as a mouse press does. The
// toolkit's own handling animates a click and drops a second press that comes within the
// animation, which a fast typist notices.

class QAbstractButton;

namespace quorvel {

// From now on the button's access key (the "&" letter of its caption) presses it at once.
void PressOnEveryAccessKey(QAbstractButton& button);

}  // namespace quorvel
