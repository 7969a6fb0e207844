# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run at build time: writes the examples include file of quorvel-calc's manual page with the
# worked example as the program prints it, so the page shows the program's real output.
# Expects PROGRAM, SETTINGS, TEMPLATE and OUTPUT.
set(runs 10,10,10,10,10,4,4)
execute_process(COMMAND ${PROGRAM} --settings ${SETTINGS} --runs ${runs}
                OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quorvel-calc --runs ${runs} failed (${status})")
endif()
set(text "$ quorvel-calc --runs ${runs}\n${printed}")
string(REGEX REPLACE "\n+$" "" text "${text}")
# roff: a backslash, a minus sign and the middle dot written as roff names them; a line that
# would start with a control character is guarded.
string(REPLACE "\\" "\\e" text "${text}")
string(REPLACE "-" "\\-" text "${text}")
string(REPLACE "·" "\\[pc]" text "${text}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
set(WORKED_EXAMPLE "${text}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
