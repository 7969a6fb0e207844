# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time, when the prefix is known: writes the desktop entry so that it starts
# the program that was installed. Where the program lands in /usr/bin or /usr/local/bin it is
# on everyone's PATH and the entry names it plainly; elsewhere the entry gives its full path,
# quoted and escaped as desktop entries require when the path holds reserved characters.
# Expects QUORVEL_BINDIR, QUORVEL_ENTRY_IN and QUORVEL_ENTRY_OUT.
set(bindir "${QUORVEL_BINDIR}")
if(NOT IS_ABSOLUTE "${bindir}")
  set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
endif()
cmake_path(NORMAL_PATH bindir)
string(REGEX REPLACE "(.)/$" "\\1" bindir "${bindir}")
if(bindir STREQUAL "/usr/bin" OR bindir STREQUAL "/usr/local/bin")
  set(QUORVEL_DESKTOP_EXEC quorvel)
else()
  set(exec "${bindir}/quorvel")
  string(REPLACE "%" "%%" exec "${exec}")
  if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\\\"" exec "${exec}")
    string(REPLACE "`" "\\\\`" exec "${exec}")
    string(REPLACE "$" "\\\\$" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  set(QUORVEL_DESKTOP_EXEC "${exec}")
endif()
configure_file("${QUORVEL_ENTRY_IN}" "${QUORVEL_ENTRY_OUT}" @ONLY)
