#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the bash completion of quorvel-calc in bash, as the shell does on Tab, for a few
# command lines, against the built program. Usage: completion_test.sh SCRIPT PROGRAM
set -uo pipefail
script=$(realpath "$1") program=$(realpath "$2")
source /usr/share/bash-completion/bash_completion || exit 1
source "$script" || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && touch runs-mo.txt runs-tu.txt names.txt && mkdir feeds

failures=0
# complete LINE EXPECTED...: completes LINE (cursor at its end) and compares the sorted
# candidates with EXPECTED.
complete_line() {
    local line=$1
    shift
    # The words as bash splits them at the blanks and at "=".
    local -a words
    read -ra words <<<"${line//=/ = }"
    [[ $line == *" " ]] && words+=("")
    COMP_LINE="$program ${line}" COMP_POINT=${#COMP_LINE}
    COMP_WORDS=("$program" "${words[@]}") COMP_CWORD=$((${#words[@]}))
    COMPREPLY=()
    _quorvel_calc "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got expected
    got=$(((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    expected=$((($#)) && printf '%s\n' "$@" | sort | tr '\n' ' ')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$line' gave [$got], expected [$expected]"
        failures=$((failures + 1))
    else
        echo "ok: '$line' -> [$got]"
    fi
}

complete_line "--rep" --report
complete_line "--settings" --settings --settings-path
complete_line "--report s" signup summary
complete_line "--report " summary worksheet csv signup assignment tods rotation
complete_line "--runs 1,2 --workweek " 4 5 6
complete_line "--output runs-" runs-mo.txt runs-tu.txt
complete_line "--output=runs-m" runs-mo.txt
complete_line "--names n" names.txt
complete_line "--settings f" feeds # a folder, which readline ends with "/"
complete_line "--run-file Mo=runs-t" runs-tu.txt
complete_line "--runs " # a value of the user's own
complete_line "--json --no-c" --no-consecutive
complete_line "--rotation-format " text csv json
complete_line "--rotation r" runs-mo.txt runs-tu.txt # an instance file

# Every long option of --help is offered.
all=$("$program" --help | grep -oE '^  (-[A-Za-z], )?--[a-z-]+' | sed 's/.*--/--/' | sort)
complete_line "--" $all

[[ $failures -eq 0 ]]
