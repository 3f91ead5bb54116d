#!/usr/bin/env bash
# A doll shared as a code (doll_code.txt): the pasted copy is doll 0 with the
# hair worn when it was copied, and the doll being made when the code was
# pasted is saved after it as doll 1 with its own top; neither replaced the other.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1

"$WENDLE" --headless --data-dir "$WORK/data" --seed 5 --now 2026-12-24T10:00:00 \
    --script "$SOURCE/tests/e2e/doll_code.txt" > "$WORK/out.txt" 2> "$WORK/err.txt" \
    || fail "the run exited $?: $(cat "$WORK/err.txt")"
grep -q 'The doll was added to your dolls: Character #0\.' "$WORK/out.txt" \
    || fail "the paste did not say where the doll went: $(grep -A2 InfoText "$WORK/out.txt")"
dolls="$(tail -n 1 "$WORK/out.txt")"
python3 - "$dolls" <<'PY' || fail "the stored dolls are wrong: $dolls"
import json, sys
dolls = json.loads(sys.argv[1])
assert [d["idx"] for d in dolls] == [0, 1], dolls
def keys(doll, part):
    return [k["key"] for r in doll["userCharacterCustomItemStates"] if r["partsType"] == part
            for k in r["keys"]]
assert keys(dolls[0], "hair") == ["hair_02"], dolls[0]
assert keys(dolls[1], "hair") == ["hair_02"], dolls[1]
assert "top_03" not in keys(dolls[0], "top"), dolls[0]
assert keys(dolls[1], "top") == ["top_03"], dolls[1]
PY
exit 0
