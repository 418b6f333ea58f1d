#!/bin/sh
# Restores a backup made by backup.sh into an emptied database with the
# server's pg_restore, in one transaction: either the whole backup is loaded
# or nothing is.
#   restore.sh HOST PORT USER DATABASE FILE
# The password comes from the environment (PGPASSWORD) or the user's password
# file, never from the command line. Exit code 0: the restore is complete.
if [ "$#" -ne 5 ]; then
  echo "usage: restore.sh HOST PORT USER DATABASE FILE" >&2
  exit 2
fi
exec pg_restore --host="$1" --port="$2" --username="$3" --no-password --dbname="$4" --single-transaction -- "$5"
