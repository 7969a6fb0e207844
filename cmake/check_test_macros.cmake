# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source uses a QtTest checking macro. Those macros only return from the
# function on a mismatch, so inside a GoogleTest test they can never fail it: checks are
# GoogleTest assertions, and waits are ASSERT_TRUE(QTest::qWaitFor(...)).
# Usage: cmake -DROOT=<source tree> -P check_test_macros.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB entries RELATIVE ${ROOT} ${ROOT}/*)
set(bad "")
foreach(entry IN LISTS entries)
  # Build trees (whatever their name) and hidden folders are not sources.
  if(NOT IS_DIRECTORY ${ROOT}/${entry} OR entry MATCHES "^(build|\\.)" OR
     EXISTS ${ROOT}/${entry}/CMakeCache.txt)
    continue()
  endif()
  file(GLOB_RECURSE files ${ROOT}/${entry}/*.cpp ${ROOT}/${entry}/*.hpp ${ROOT}/${entry}/*.h)
  foreach(f IN LISTS files)
    file(STRINGS ${f} hits REGEX "(^|[^A-Za-z0-9_])Q(COMPARE|VERIFY|TRY_|FAIL)[A-Z0-9_]*[ \t]*\\(")
    foreach(hit IN LISTS hits)
      string(REGEX MATCH "Q(COMPARE|VERIFY|TRY_|FAIL)[A-Z0-9_]*" macro "${hit}")
      if(macro)
        list(APPEND bad "${f}: ${macro}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "QtTest macros cannot fail a GoogleTest test; use GoogleTest assertions:\n  ${text}")
endif()
message(STATUS "No QtTest checking macros in the sources")
