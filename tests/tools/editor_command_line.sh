#!/usr/bin/env bash
# level_editor --help prints its usage and succeeds; an unknown option prints the
# usage and fails with 2; neither opens a window nor names a level.
set -u
program=$1
for pair in "--help 0" "-h 0" "--frobnicate 2"; do
  set -- $pair
  out=$("$program" "$1" 2>/tmp/editor_cli_err.$$); rc=$?
  err=$(cat /tmp/editor_cli_err.$$); rm -f /tmp/editor_cli_err.$$
  [ "$rc" = "$2" ] || { echo "level_editor $1: exit $rc, wanted $2 ($out$err)"; exit 1; }
  case "$out" in *"usage: level_editor [LEVEL]"*) ;; *) echo "level_editor $1: no usage in '$out'"; exit 1;; esac
  case "$out" in *"no level named"*) echo "level_editor $1 was read as a level name"; exit 1;; esac
  [ -z "$err" ] || { echo "level_editor $1: wrote '$err' to standard error"; exit 1; }
done
echo "level_editor command line: ok"
