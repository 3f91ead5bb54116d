#!/usr/bin/env bash
# A short monkey run: a seeded made-up player plays a few thousand random
# events from a fresh data folder (through consent, age and the title to
# every screen); no crash, no error in the log, no screen left stuck, and
# everything stored reads back. A failure keeps the leg beside the program
# (monkey-failures/) with a replay.sh.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
bash "$SOURCE/tools/monkey/monkey.sh" "$WENDLE" 3000 7 > "$WORK/out.txt" 2>&1 \
    || { cat "$WORK/out.txt" >&2; fail "the monkey found a fault (see above)"; }
cat "$WORK/out.txt"
# the run got past the first-start questions and the title into the game
for scene in Title Custom Studio; do
    grep -q "scenes:.* $scene\b" "$WORK/out.txt" || fail "the monkey never reached $scene"
done
exit 0
