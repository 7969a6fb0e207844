// SPDX-FileCopyrightText: 2026 The Quorvel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message texts that several windows and the report channel share. No Qt.
#include <string>
#include <string_view>

namespace quorvel {

inline constexpr std::string_view DiskNotReadyMessage =
    "The disk is not ready in the current drive.  Make sure there's\r\n"
    "a usable disk in the drive and that the drive latch is closed.";
inline constexpr std::string_view PrinterNotReadyMessage =
    "Printer is out of paper, off-line, or not accepting characters.";
inline constexpr std::string_view NameListExhaustedMessage = "Out of data in the name list file.";
inline constexpr std::string_view ExitWhileBusyMessage =
    "You cannot exit while reports are being printed or\r\n"
    "saved.  To cancel the print or save, choose Stop.";
inline constexpr std::string_view HelpPrintWhileBusyMessage =
    "You cannot print or copy help screens while reports are being printed or saved.";

}  // namespace quorvel
