#!/bin/sh
# Writes a backup of one database with the server's pg_dump.
#   backup.sh HOST PORT USER DATABASE FORMAT FILE
# FORMAT is c (the server's own archive format) or t (a tar archive). The
# password comes from the environment (PGPASSWORD) or the user's password
# file, never from the command line. Exit code 0: the backup is whole; on a
# failure no part of a backup is left under FILE.
if [ "$#" -ne 6 ]; then
  echo "usage: backup.sh HOST PORT USER DATABASE FORMAT FILE" >&2
  exit 2
fi
case "$5" in
  c|t) ;;
  *) echo "backup.sh: unknown format: $5" >&2; exit 2 ;;
esac
pg_dump --host="$1" --port="$2" --username="$3" --no-password --format="$5" --file="$6" --dbname="$4"
rc=$?
[ "$rc" -eq 0 ] || rm -f -- "$6"
exit "$rc"
