// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Access keys that press their button at once, every time, as a mouse press does (the
// toolkit's own handling animates a click and drops a second press that comes within the
// animation, which a fast typist notices), and access keys of labels that select the whole
// text of their box, every time, as Tab does (the toolkit's own handling leaves the caret where
// it was when the box already had the focus or kept a selection).

class QAbstractButton;
class QLabel;

namespace quorvel {

// From now on the button's access key (the "&" letter of its caption) presses it at once.
void PressOnEveryAccessKey(QAbstractButton& button);

// From now on the label's access key moves the focus to its buddy text box and selects all of
// the box's text, whether the box had the focus already or not.
void SelectAllOnEveryAccessKey(QLabel& label);

}  // namespace quorvel
