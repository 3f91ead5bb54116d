#!/usr/bin/env bash
# A failing command stops the program with a non-zero exit and names the
# script's line; a bad script is refused before anything runs.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"

run() { # script text → sets rc, out, err
    printf '%s' "$1" > "$WORK/s.txt"
    "$WENDLE" --headless --data-dir "$WORK/data" --script "$WORK/s.txt" \
        > "$WORK/out.txt" 2> "$WORK/err.txt"
    rc=$?
    out="$(cat "$WORK/out.txt")"
    err="$(cat "$WORK/err.txt")"
}

# a failing expectation on line 3: exit 1, the line and a sentence on stderr
run $'log start\n# the boot scene is not the title\nexpect-scene Title\nlog never\n'
[ "$rc" -eq 1 ] || fail "expect-scene exited $rc"
[ "$out" = "start" ] || fail "stdout was: $out"
grep -qF "s.txt:3: expect-scene: the active scene is Boot, not Title" <<< "$err" \
    || fail "stderr was: $err"

# a preference that was never set
run $'prefs-get sound.volume\n'
[ "$rc" -eq 1 ] || fail "prefs-get exited $rc"
grep -qF "s.txt:1: prefs-get: there is no preference named 'sound.volume'" <<< "$err" \
    || fail "stderr was: $err"

# a wait that times out
run $'wait-until //Nothing active 0.5\n'
[ "$rc" -eq 1 ] || fail "wait-until exited $rc"
grep -qF "s.txt:1: wait-until: gave up after 0.5 s" <<< "$err" || fail "stderr was: $err"

# a typo is refused before the first line runs
run $'log start\ntapp Canvas\n'
[ "$rc" -eq 2 ] || fail "a bad script exited $rc"
[ -z "$out" ] || fail "a bad script printed: $out"
grep -qF "s.txt:2: there is no command 'tapp'" <<< "$err" || fail "stderr was: $err"

# a missing script file
"$WENDLE" --headless --data-dir "$WORK/data" --script "$WORK/none.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 2 ] || fail "a missing script exited $rc"
grep -qF "cannot read the script" "$WORK/err.txt" || fail "stderr was: $(cat "$WORK/err.txt")"

# --frames ending the run before the script is done is a failure too
run $'wait-frames 100\nlog late\n'
"$WENDLE" --headless --frames 10 --data-dir "$WORK/data" --script "$WORK/s.txt" \
    > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -ne 0 ] || fail "a cut-short script exited 0"
grep -qF "s.txt:1: the program stopped before the script ended" "$WORK/err.txt" \
    || fail "stderr was: $(cat "$WORK/err.txt")"
echo "ok"
