#!/usr/bin/env bash
# The real program straight into the dress-up editor on slot 0: dress in
# three menus, dye the hair, try a top and undo it, save; the stored list
# holds the worn keys and the colour (not the undone top), and a second run on
# the same data folder opens the same doll.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1

# the third colour of the hair table as the store writes it (RRGGBBAA)
colour="$(python3 - "$SOURCE/assets/Data/ColorInfo.json" <<'PY'
import json, sys
c = json.load(open(sys.argv[1]))[2]
print("%02X%02X%02XFF" % (c["r"], c["g"], c["b"]))
PY
)" || fail "cannot read the colour table"

"$WENDLE" --headless --data-dir "$WORK/data" --seed 3 --ads fill=0 --scene Custom --slot 0 \
    --script "$SOURCE/tests/e2e/dress_and_save.txt" > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 0 ] || fail "the editing run exited $rc: $(cat "$WORK/err.txt")"
stored="$(tail -n 1 "$WORK/out.txt")"
for key in hair_02 eye_03 top_03; do
    grep -q "\"key\":\"$key\"" <<< "$stored" || fail "$key is not stored: $stored"
done
grep -q "\"partsType\":\"hair\",\"keys\":\[{\"key\":\"hair_02\"}\],\"color\":\"$colour\"" \
    <<< "$stored" || fail "the hair colour $colour is not stored: $stored"
grep -q '^\[{"idx":0,' <<< "$stored" || fail "the doll is not in slot 0: $stored"
grep -A1 "Item_top_05 (active)" "$WORK/out.txt" | grep -q "cell_selected" \
    || fail "top_05 was never worn: $(grep -A1 Item_top_05 "$WORK/out.txt")"
grep -q '"key":"top_05"' <<< "$stored" && fail "the undone top_05 was stored: $stored"

# a second run on the same data opens slot 0 with the same doll
cat > "$WORK/again.txt" <<'TXT'
wait-scene Custom 10
wait-frames 5
tap //MenuBtn_hair
wait-frames 3
tree //ItemGrid
store-get USER_CHARACTER_STATE_IDX
quit
TXT
"$WENDLE" --headless --data-dir "$WORK/data" --seed 3 --ads fill=0 --scene Custom --slot 0 \
    --script "$WORK/again.txt" > "$WORK/again.out" 2> "$WORK/err.txt" \
    || fail "the second run exited $?: $(cat "$WORK/err.txt")"
grep -A1 "Item_hair_02 (active)" "$WORK/again.out" | grep -q "cell_selected" \
    || fail "hair_02 is not shown as worn: $(grep -A1 Item_hair_02 "$WORK/again.out")"
[ "$(tail -n 1 "$WORK/again.out")" = "$stored" ] || fail "the second run changed the stored doll"
exit 0
