#!/usr/bin/env bash
# Both modes joined, from a fresh start by taps (two_modes.txt): two dolls
# made in the editor and placed in the studio, the first dressed again,
# renamed and deleted. The second doll is left in slot 0 with its own
# placement; a second start from the title shows the same dolls and picture.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1

"$WENDLE" --headless --data-dir "$WORK/data" --seed 7 --now 2026-12-24T10:00:00 \
    --script "$SOURCE/tests/e2e/two_modes.txt" > "$WORK/first.txt" 2> "$WORK/err.txt" \
    || fail "the run through both modes exited $?: $(cat "$WORK/err.txt")"
dolls="$(tail -n 2 "$WORK/first.txt" | head -n 1)"
picture="$(tail -n 1 "$WORK/first.txt")"
python3 - "$dolls" "$picture" <<'PY' || fail "the state after the delete is wrong: $dolls $picture"
import json, sys
dolls, picture = json.loads(sys.argv[1]), json.loads(sys.argv[2])
assert [d["idx"] for d in dolls] == [0], dolls
tops = [r["keys"] for r in dolls[0]["userCharacterCustomItemStates"] if r["partsType"] == "top"]
assert tops == [[{"key": "top_03"}]], tops  # the second doll is the one left
placed = [r for r in picture if r["type"] == "character"]
assert [(r["addInfo"], r["pos_x"]) for r in placed] == [("0", 300)], placed
PY

cat > "$WORK/again.txt" <<'TXT'
wait-scene Title 20
wait-until //StudioOpenBtn active 10
wait-frames 10
tap //StudioOpenBtn
wait-scene Studio 10
wait-frames 10
expect-inactive //StudioEnterCanvas
expect-count //Doll_0 1
expect-count //Spawn/CharacterTemplate 1
screenshot two_modes_restarted.png
tree //Doll_0/NameText
store-get USER_CHARACTER_STATE_IDX
store-get USER_STUDIO_OBJECT_DATA_IDX
quit
TXT
"$WENDLE" --headless --data-dir "$WORK/data" --seed 7 --script "$WORK/again.txt" \
    > "$WORK/again.out" 2> "$WORK/err.txt" \
    || fail "the second run exited $?: $(cat "$WORK/err.txt")"
[ "$(tail -n 2 "$WORK/again.out" | head -n 1)" = "$dolls" ] || fail "the dolls changed after the restart"
[ "$(tail -n 1 "$WORK/again.out")" = "$picture" ] || fail "the picture changed after the restart"
grep -q 'NameText (active) .*"Character #0"' "$WORK/again.out" \
    || fail "the doll is not listed as Character #0: $(grep NameText "$WORK/again.out")"
exit 0
