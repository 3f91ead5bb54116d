#!/usr/bin/env bash
# A locked item in the editor is unlocked by watching the desktop house ad,
# and stays owned in the next run.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1
"$WENDLE" --headless --mute --data-dir "$WORK/data" --ads latency=0.5,countdown=2 --scene Custom \
    --slot 0 --script "$SOURCE/tests/e2e/custom_ad_unlock.txt" > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 0 ] || fail "the run exited $rc: $(cat "$WORK/err.txt")"
owned="$(tail -n 1 "$WORK/out.txt")"
grep -q "hair_04" <<< "$owned" || fail "hair_04 is not owned: $owned"
# the next run: a tap puts it on at once (its cell shows the worn frame)
printf 'wait-scene Custom 10\nwait-until //CustomCanvas/ItemPanel active 5\nwait-seconds 2\ntap //MenuBtn_hair\nwait-frames 3\ntap //Item_hair_04\nwait-frames 5\ntree //Item_hair_04\n' |
    "$WENDLE" --headless --mute --data-dir "$WORK/data" --scene Custom --slot 0 --script - \
    > "$WORK/out2.txt" 2> "$WORK/err2.txt" || fail "the second run: $(cat "$WORK/err2.txt")"
grep -q "Item_hair_04 (active).*sprite=art/UI/Frame/cell_selected" "$WORK/out2.txt" \
    || fail "hair_04 was not worn at the first tap: $(head -3 "$WORK/out2.txt")"
exit 0
