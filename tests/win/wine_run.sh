#!/usr/bin/env bash
# Runs a Windows program under wine in the given prefix, quietly and without a desktop.
# Usage: wine_run.sh PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
# Wine makes file names from the locale's character set: without a UTF-8 one (a container, a
# cron job, a fresh machine) no name beyond ASCII can be made. The same locale everywhere, too.
export LC_ALL=C.UTF-8
exec wine "$@"
