#!/bin/sh
# Tells whether FILE is an archive the server's pg_restore can read, before a
# restore empties anything: exit code 0 when pg_restore lists its contents.
# Nothing is connected to.
#   check.sh FILE
if [ "$#" -ne 1 ]; then
  echo "usage: check.sh FILE" >&2
  exit 2
fi
exec pg_restore --list -- "$1" >/dev/null
