#!/bin/sh
# Runs one test executable in a folder of its own, made afresh for this run
# and removed after it: its working folder, program folder and temp folder
# live there, so two runs over one build never share any of them.
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir "$work/home" "$work/tmp" && cd "$work" || exit 1
export VANTREL_HOME="$work/home"
export TMPDIR="$work/tmp"
# The embedded browser's sandbox cannot start as root.
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
"$@"
