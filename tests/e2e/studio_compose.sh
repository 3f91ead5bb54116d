#!/usr/bin/env bash
# The real program from a fresh start: the player composes a studio picture
# by taps (studio_compose.txt), quits, starts the game again and opens the
# studio from the title: the same objects, places, order and bubble text come
# back, and the entry notice, closed the first time, stays away.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1

"$WENDLE" --headless --data-dir "$WORK/data" --seed 7 --now 2026-12-24T10:00:00 \
    --script "$SOURCE/tests/e2e/studio_compose.txt" > "$WORK/first.txt" 2> "$WORK/err.txt" \
    || fail "the composing run exited $?: $(cat "$WORK/err.txt")"
stored="$(tail -n 1 "$WORK/first.txt")"
for part in '"type":"character"' '"key":"sticker_heart_a"' '"addInfo":"안녕! Hi {0} <b>"'; do
    grep -qF "$part" <<< "$stored" || fail "$part is not in the stored picture: $stored"
done
grep -qF '"key":"sticker_star_a"' <<< "$stored" && fail "the sticker dropped on the trash is still stored: $stored"

cat > "$WORK/again.txt" <<'TXT'
wait-scene Title 20
wait-until //StudioOpenBtn active 10
wait-frames 10
tap //StudioOpenBtn
wait-scene Studio 10
wait-frames 10
expect-inactive //StudioEnterCanvas
screenshot studio_restarted.png
tree //Spawn
store-get USER_STUDIO_OBJECT_DATA_IDX
quit
TXT
"$WENDLE" --headless --data-dir "$WORK/data" --seed 7 --script "$WORK/again.txt" \
    > "$WORK/again.out" 2> "$WORK/err.txt" \
    || fail "the second run exited $?: $(cat "$WORK/err.txt")"
[ "$(tail -n 1 "$WORK/again.out")" = "$stored" ] || fail "the stored picture changed: $(tail -n 1 "$WORK/again.out")"
# the stage shows the same objects with the same pictures and text
spawn() { sed -n '/^Spawn (active)/,/^\[/p' "$1" | grep -v '^\['; }
[ "$(spawn "$WORK/first.txt" | grep -c '(active)')" -ge 8 ] || fail "no stage in the tree: $(cat "$WORK/first.txt")"
[ "$(spawn "$WORK/again.out")" = "$(spawn "$WORK/first.txt")" ] \
    || fail "the stage differs after the restart: $(spawn "$WORK/again.out")"
exit 0
