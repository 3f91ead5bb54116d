#!/usr/bin/env bash
# A player too young to play is refused, nothing is stored as passed, and
# the next start asks for the birth year again.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1
RUN=("$WENDLE" --headless --data-dir "$WORK/data" --language en --region US
     --now 2026-12-24T10:00:00)
"${RUN[@]}" --script "$SOURCE/tests/e2e/too_young.txt" > "$WORK/out.txt" 2> "$WORK/err.txt" \
    || fail "the first start exited $? ($(tail -3 "$WORK/err.txt"))"
# nothing stored as passed: the value is absent or false
pass="$(grep -A1 '^age-pass:' "$WORK/out.txt" | tail -1)"
[ "$pass" != "true" ] && [ "$pass" != "1" ] || fail "a refused player was stored as passed: '$pass'"
"${RUN[@]}" --script "$SOURCE/tests/e2e/too_young_again.txt" > "$WORK/out2.txt" \
    2> "$WORK/err2.txt" || fail "the second start exited $? ($(tail -3 "$WORK/err2.txt"))"
exit 0
