# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The source checks must fail on a tree that breaks their rules. Writes a small tree and its
# manifest under WORK, runs each check on it and fails unless each one fails, naming the fault.
# Usage: cmake -DWORK=<scratch folder> -P test_source_checks.cmake
cmake_minimum_required(VERSION 3.25)
set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${tree})

# lib: must stay free of Qt, but links Qt (through a library) and its header includes Qt.
file(WRITE ${tree}/lib/a.hpp "#pragma once\n#include \"lib/deep.hpp\"\n")
file(WRITE ${tree}/lib/deep.hpp "#pragma once\n#  include <QString>\n")
file(WRITE ${tree}/lib/a.cpp "#include \"a.hpp\"\n")
# other: a library that app includes without linking it.
file(WRITE ${tree}/other/b.hpp "#pragma once\n")
file(WRITE ${tree}/other/b.cpp "#include \"other/b.hpp\"\n")
# app: includes other's header through a helper of no library, and checks with QtTest.
file(WRITE ${tree}/shared/helper.hpp "#pragma once\n#include \"other/b.hpp\"\n")
file(WRITE ${tree}/app/app_test.cpp
  "#include \"shared/helper.hpp\"\nvoid Check() {\n  QTRY_COMPARE(1, 1);\n}\n")

# prog: a product that links the test-only fakes and, through lib2, compiles a tests/ header.
file(WRITE ${tree}/tests/fake.hpp "#pragma once\n")
file(WRITE ${tree}/lib2/c.cpp "#include \"tests/fake.hpp\"\n")
file(WRITE ${tree}/prog/main.cpp "int main() { return 0; }\n")

set(manifest ${WORK}/manifest.cmake)
file(WRITE ${manifest}
  "set(T_lib_TYPE STATIC_LIBRARY)\nset(T_lib_DIR ${tree}/lib)\n"
  "set(T_lib_SOURCES ${tree}/lib/a.cpp)\nset(T_lib_LINKED \"some_lib;Qt6::Core\")\n"
  "set(T_lib_HEADERS some_lib)\nset(T_lib_NO_QT TRUE)\n"
  "set(T_other_TYPE STATIC_LIBRARY)\nset(T_other_DIR ${tree}/other)\n"
  "set(T_other_SOURCES ${tree}/other/b.cpp)\nset(T_other_LINKED \"\")\n"
  "set(T_other_HEADERS \"\")\nset(T_other_NO_QT \"\")\n"
  "set(T_app_TYPE EXECUTABLE)\nset(T_app_DIR ${tree}/app)\n"
  "set(T_app_SOURCES ${tree}/app/app_test.cpp)\nset(T_app_LINKED lib)\n"
  "set(T_app_HEADERS lib)\nset(T_app_NO_QT \"\")\n"
  "set(T_fakes_TYPE STATIC_LIBRARY)\nset(T_fakes_DIR ${tree}/tests)\n"
  "set(T_fakes_SOURCES \"\")\nset(T_fakes_LINKED \"\")\nset(T_fakes_HEADERS \"\")\n"
  "set(T_fakes_NO_QT \"\")\nset(T_fakes_TEST_ONLY TRUE)\n"
  "set(T_lib2_TYPE STATIC_LIBRARY)\nset(T_lib2_DIR ${tree}/lib2)\n"
  "set(T_lib2_SOURCES ${tree}/lib2/c.cpp)\nset(T_lib2_LINKED \"\")\nset(T_lib2_HEADERS \"\")\n"
  "set(T_lib2_NO_QT \"\")\n"
  "set(T_prog_TYPE EXECUTABLE)\nset(T_prog_DIR ${tree}/prog)\n"
  "set(T_prog_SOURCES ${tree}/prog/main.cpp)\nset(T_prog_LINKED \"lib2;fakes\")\n"
  "set(T_prog_HEADERS \"lib2;fakes\")\nset(T_prog_NO_QT \"\")\nset(T_prog_PRODUCT TRUE)\n"
  "set(QUORVEL_TARGETS \"lib;other;app;fakes;lib2;prog\")\n")

set(failed "")
macro(expect_failure script)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DMANIFEST=${manifest}
            -P ${CMAKE_CURRENT_LIST_DIR}/${script}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${out}${err}")
  if(result EQUAL 0)
    string(APPEND failed "\n  ${script} passed a tree that breaks it")
  else()
    foreach(expected IN ITEMS ${ARGN})
      string(FIND "${text}" "${expected}" at)
      if(at EQUAL -1)
        string(APPEND failed "\n  ${script} did not say \"${expected}\": ${text}")
      endif()
    endforeach()
  endif()
endmacro()

expect_failure(check_qt_free.cmake "lib links Qt6::Core" "lib/deep.hpp includes a Qt header")
expect_failure(check_includes.cmake "app includes other/b.hpp of other but does not link it")
expect_failure(check_test_macros.cmake "app/app_test.cpp: QTRY_COMPARE")
expect_failure(check_test_only.cmake "prog links the test-only fakes"
               "prog compiles tests/fake.hpp, which is for tests only")
if(failed)
  message(FATAL_ERROR "Source checks that cannot fail:${failed}")
endif()
message(STATUS "Each source check fails on a tree that breaks it")
