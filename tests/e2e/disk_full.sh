#!/usr/bin/env bash
# Saving new dolls until the disk is full: every save either reaches the disk
# and goes on to the studio, or shows the player a popup that says so and
# keeps the editor open with the doll; after a restart with room again, every
# save that reported success is there, and nothing else.
set -uo pipefail

# A small disk of its own: a tmpfs in a private mount namespace (root only).
if [ -z "${WENDLE_SMALL_DISK:-}" ]; then
    if ! unshare --mount --propagation private true 2> /dev/null; then
        echo "this system does not allow a private small disk (needs root)"
        exit 77
    fi
    exec unshare --mount --propagation private env WENDLE_SMALL_DISK=1 bash "${BASH_SOURCE[0]}" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
disk="$WORK/disk"
mkdir -p "$disk"
mount -t tmpfs -o size=2m,mode=0700 tmpfs "$disk" || { echo "cannot mount a small disk"; exit 77; }
data="$disk/data"

cat > "$WORK/save.txt" <<'TXT'
wait-scene Custom 10
wait-until //CustomCanvas/ItemPanel active 5
wait-frames 5
tap //MenuBtn_top
wait-frames 3
wait-until //Item_top_03 active 5
tap //Item_top_03
wait-frames 3
tap //CustomCanvas/SaveBtn
wait-until //YesBtn active 5
wait-frames 20
tap //YesBtn
wait-seconds 5
scene
tree
quit
TXT
run() { # slot
    "$WENDLE" --headless --mute --data-dir "$data" --seed 3 --ads fill=0 --scene Custom \
        --slot "$1" --script "$WORK/save.txt" > "$WORK/out.txt" 2> "$WORK/err.txt"
}

# the first save, then the disk is filled up to a little room
run 0 || fail "the first save exited $?: $(tail -n 5 "$WORK/err.txt")"
grep -qx Studio "$WORK/out.txt" || fail "the first save did not reach the studio"
free_kb=$(df -k --output=avail "$disk" | tail -n 1)
dd if=/dev/zero of="$disk/filler" bs=1k count=$((free_kb - 96)) status=none 2> /dev/null

saved=1
told=""
for slot in $(seq 1 80); do
    run "$slot"
    rc=$?
    [ "$rc" -eq 0 ] || fail "save $slot: the run exited $rc: $(tail -n 5 "$WORK/err.txt")"
    if grep -qx Studio "$WORK/out.txt"; then
        saved=$((saved + 1))
        continue
    fi
    # not saved: the player reads why, and the editor stays with the doll
    grep -qx Custom "$WORK/out.txt" || fail "save $slot left the editor without saving"
    grep -q '^ *NoticePopupCanvas (active)' "$WORK/out.txt" ||
        fail "save $slot was not kept and the player was not told: $(cat "$WORK/out.txt")"
    told="$(grep -o '"[^"]*\(full\|cannot be written\)[^"]*"' "$WORK/out.txt" | head -n 1)"
    [ -n "$told" ] || fail "the popup does not say the disk is full: $(grep -A3 NoticePopupCanvas "$WORK/out.txt")"
    break
done
[ -n "$told" ] || fail "the disk never filled up after $saved saves"
echo "saved $saved dolls, then: $told"

# room again: a restart finds exactly the dolls whose save reported success
rm -f "$disk/filler"
printf 'wait-frames 2\nstore-get USER_CHARACTER_STATE_IDX\nquit\n' > "$WORK/read.txt"
"$WENDLE" --headless --data-dir "$data" --script "$WORK/read.txt" > "$WORK/stored.txt" 2> "$WORK/err.txt" ||
    fail "the restart failed: $(tail -n 5 "$WORK/err.txt")"
python3 - "$WORK/stored.txt" "$saved" <<'PY' || fail "the stored dolls are not the saved ones"
import json, sys
dolls = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
want = int(sys.argv[2])
ok = len(dolls) == want and [d["idx"] for d in dolls] == list(range(want)) and all(
    any(k["key"] == "top_03" for r in d["userCharacterCustomItemStates"] for k in r["keys"])
    for d in dolls)
print(f"{len(dolls)} dolls stored, {want} saves reported success")
sys.exit(0 if ok else 1)
PY
exit 0
