#!/usr/bin/env bash
# A player's first start, in each of the three languages, from a fresh data
# folder (first_start.txt): the gates in order, the title with its doll, the
# settings screen, Japanese chosen and stored, the studio reached. The
# screenshots of the notice, the title and the settings screen are kept per
# language; the gift leaves every ad item unlocked.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
for lang in en ko ja; do
    mkdir -p "$WORK/$lang" && cd "$WORK/$lang" || exit 1
    "$WENDLE" --headless --data-dir "$WORK/$lang/data" --language "$lang" --region US --seed 7 \
        --now 2026-12-24T10:00:00 --script "$SOURCE/tests/e2e/first_start.txt" \
        > out.txt 2> err.txt || fail "the $lang start exited $? ($(tail -3 err.txt))"
    [ "$(grep -A1 '^language:' out.txt | tail -1)" = "22" ] \
        || fail "the $lang run stored the language as: $(cat out.txt)"
    for shot in first_start_notice first_start_title first_start_settings first_start_title_ja; do
        [ -s "$shot.png" ] || fail "no $shot.png in the $lang run"
        cp "$shot.png" "$SHOTS/${shot}_$lang.png"
    done
done
# a second start: no notice, no gates, the gift kept
printf 'wait-scene Title 20\nwait-until //TitleCanvas/StartBtn active 5\nexpect-inactive //UpdateNoticeCanvas\nstore-get USER_CUSTOM_ITEM_STATE_IDX\nquit\n' > "$WORK/again.txt"
"$WENDLE" --headless --data-dir "$WORK/en/data" --seed 7 --now 2026-12-24T11:00:00 \
    --script "$WORK/again.txt" > "$WORK/again.out" 2> "$WORK/again.err" \
    || fail "the second start exited $? ($(tail -3 "$WORK/again.err"))"
python3 - "$SOURCE/assets/Data/CustomItemData.json" "$(tail -n 1 "$WORK/again.out")" <<'PY' \
    || fail "the gift did not unlock every ad item: $(tail -n 1 "$WORK/again.out")"
import json, sys
catalogue = json.load(open(sys.argv[1]))
owned = json.loads(sys.argv[2])
text = json.dumps(owned)
missing = [i["key"] for i in catalogue if i["currency"] == "ad" and '"%s"' % i["key"] not in text]
assert not missing, missing
PY
exit 0
