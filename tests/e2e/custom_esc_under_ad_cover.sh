#!/usr/bin/env bash
# Esc pressed twice under the rewarded ad's loading cover leaves the editor
# and the player's changed doll alone; the doll is saved as changed.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1
"$WENDLE" --headless --mute --data-dir "$WORK/data" --ads fill=0,latency=30 --scene Custom \
    --slot 0 --script "$SOURCE/tests/e2e/custom_esc_under_ad_cover.txt" \
    > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 0 ] || fail "the run exited $rc: $(cat "$WORK/err.txt")"
stored="$(tail -n 1 "$WORK/out.txt")"
grep -q '^\[{"idx":0,' <<< "$stored" || fail "the doll is not in slot 0: $stored"
grep -q '"partsType":"hair","keys":\[{"key":"hair_02"}\]' <<< "$stored" \
    || fail "the changed hair is not stored: $stored"
exit 0
