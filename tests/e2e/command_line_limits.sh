#!/usr/bin/env bash
# Options that cannot do what they say are refused with a sentence, a script
# is read only up to a size no play-through needs, and the player's files are
# readable by the player only.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"

refused() { # expected sentence, then the arguments
    local sentence="$1"; shift
    timeout 60 "$WENDLE" --headless --data-dir "$WORK/refused" "$@" > "$WORK/out.txt" 2> "$WORK/err.txt"
    local rc=$?
    [ "$rc" -eq 2 ] || fail "$* exited $rc, not 2: $(cat "$WORK/err.txt")"
    grep -q -- "$sentence" "$WORK/err.txt" || fail "$* did not say '$sentence': $(cat "$WORK/err.txt")"
}
refused "frames from 1" --frames 0
refused "goes with --scene Custom" --slot 0
refused "goes with --scene Custom" --scene Studio --slot 1
refused "larger than 64 MB" --script /dev/zero

# a 10 MB line is an ordinary line of a script
python3 - "$WORK/long.txt" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("# " + "x" * (10 * 1024 * 1024) + "\nwait-frames 2\nquit\n")
PY
timeout 60 "$WENDLE" --headless --data-dir "$WORK/long" --script "$WORK/long.txt" \
    > /dev/null 2> "$WORK/err.txt" || fail "a script with a 10 MB line did not run: $(head -c 500 "$WORK/err.txt")"

# the player's files: the folder and everything in it for the player only
data="$WORK/private"
printf 'wait-frames 30\nstore-get USER_CHARACTER_STATE_IDX\nquit\n' > "$WORK/run.txt"
"$WENDLE" --headless --data-dir "$data" --script "$WORK/run.txt" > /dev/null 2>&1 ||
    fail "the run on a fresh folder failed"
[ "$(stat -c %a "$data")" = 700 ] || fail "the data folder is $(stat -c %a "$data"), not 700"
[ -n "$(ls "$data")" ] || fail "the run left no files"
for f in "$data"/*; do
    mode="$(stat -c %a "$f")"
    case "$mode" in
        600|700) ;;
        *) fail "$(basename "$f") is $mode: others can read it" ;;
    esac
done
exit 0
