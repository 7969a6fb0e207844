# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a target that must stay free of Qt links Qt, directly or through any library it
# links, or when one of its sources, or a header of this project they include, includes a Qt
# header. The targets come from the manifest the configure step writes.
# Usage: cmake -DROOT=<source tree> -DMANIFEST=<build>/source_manifest.cmake -P check_qt_free.cmake
cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})
include(${CMAKE_CURRENT_LIST_DIR}/source_includes.cmake)

set(bad "")
set(checked "")
foreach(target IN LISTS QUORVEL_TARGETS)
  if(NOT T_${target}_NO_QT)
    continue()
  endif()
  list(APPEND checked ${target})
  foreach(lib IN LISTS T_${target}_LINKED)
    if(lib MATCHES "^Qt[0-9]*::|^Qt[0-9]*[A-Z]")
      list(APPEND bad "${target} links ${lib}")
    endif()
  endforeach()
  quorvel_include_closure("${T_${target}_SOURCES}" ${ROOT} files)
  foreach(f IN LISTS files)
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
    if(hits)
      list(APPEND bad "${target}: ${f} includes a Qt header")
    endif()
  endforeach()
endforeach()
if(NOT checked)
  message(FATAL_ERROR "No Qt-free targets in ${MANIFEST}")
endif()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "Qt in targets that must stay free of it:\n  ${text}")
endif()
list(JOIN checked " " names)
message(STATUS "Free of Qt: ${names}")
