#!/bin/sh
# Runs one test executable with a fresh program folder of its own.
home="$1"; shift
rm -rf "$home" && mkdir -p "$home" || exit 1
export VANTREL_HOME="$home"
# The embedded browser's sandbox cannot start as root.
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
exec "$@"
