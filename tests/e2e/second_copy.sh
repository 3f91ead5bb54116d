#!/usr/bin/env bash
# One copy of the game per data folder: while the folder is held by another
# process, a second start says so, exits, and changes nothing in the folder.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
command -v flock > /dev/null || { echo "flock is not installed"; exit 77; }

data="$WORK/data"
"$WENDLE" --headless --data-dir "$data" --frames 5 > /dev/null 2>&1 || fail "the first start failed"
snapshot() { (cd "$data" && find . -type f -printf '%p %s %T@\n' | sort && sha256sum -- * 2>/dev/null); }
before="$(snapshot)"

# flock holds the folder's lock (as a running copy does) while the game starts
flock -n -o "$data" "$WENDLE" --headless --data-dir "$data" --frames 5 \
    > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 3 ] || fail "the second copy exited $rc, not 3: $(cat "$WORK/err.txt")"
grep -q "already running with the data folder $data" "$WORK/err.txt" ||
    fail "the second copy did not say why it stopped: $(cat "$WORK/err.txt")"
[ "$(snapshot)" = "$before" ] || fail "the second copy changed the data folder"

# once the first copy is gone, the game starts again on the folder
"$WENDLE" --headless --data-dir "$data" --frames 5 > /dev/null 2> "$WORK/err.txt" ||
    fail "the game does not start after the other copy ended: $(cat "$WORK/err.txt")"
exit 0
