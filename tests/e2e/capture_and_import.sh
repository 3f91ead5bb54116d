#!/usr/bin/env bash
# The studio's camera from a fresh start (capture_and_import.txt): the
# square and the full picture are PNG files in the game's album of the
# pictures folder, of the screen's width and of the square and full size.
# A second run deletes the doll and drops the square picture back onto the
# studio: the picture remembers its composition, and the doll comes back.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1
export XDG_PICTURES_DIR="$WORK/Pictures"
mkdir -p "$XDG_PICTURES_DIR"

"$WENDLE" --headless --data-dir "$WORK/data" --seed 7 --now 2026-12-24T10:00:00 \
    --script "$SOURCE/tests/e2e/capture_and_import.txt" > "$WORK/first.txt" 2> "$WORK/err.txt" \
    || fail "the capturing run exited $?: $(cat "$WORK/err.txt")"

# Width and height of a PNG from its header; empty when it is not one.
png_size() {
    python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(33)
if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
    print("%dx%d" % struct.unpack(">II", data[16:24]))
PY
}
shopt -s nullglob
pictures=("$XDG_PICTURES_DIR"/wendle/wendle_2026122410*.png)
[ "${#pictures[@]}" -eq 2 ] || fail "2 pictures expected in $XDG_PICTURES_DIR/wendle: ${pictures[*]:-none}"
sizes="$(for p in "${pictures[@]}"; do png_size "$p"; done | sort | tr '\n' ' ')"
[ "$sizes" = "621x1104 621x621 " ] || fail "the pictures are $sizes, not 621x621 and 621x1104"
# each decodes whole (the game's own reader and an independent one)
for p in "${pictures[@]}"; do
    python3 - "$p" <<'PY' || fail "$p is not a valid PNG"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, end = 8, b"", False
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    crc, = struct.unpack(">I", data[pos + 8 + n:pos + 12 + n])
    assert zlib.crc32(kind + body) & 0xffffffff == crc, kind
    if kind == b"IDAT":
        idat += body
    end = kind == b"IEND"
    pos += 12 + n
assert end
w, h = struct.unpack(">II", data[16:24])
channels = {2: 3, 6: 4}[data[25]]
assert len(zlib.decompress(idat)) == h * (1 + w * channels)
PY
done
square="$(for p in "${pictures[@]}"; do [ "$(png_size "$p")" = 621x621 ] && echo "$p"; done)"

# Back in the studio later, the player deletes the doll, then drops the
# square picture onto the window: it remembers its composition, and after
# the question the doll is back in a new slot and on the stage with the
# sticker.
cat > "$WORK/again.txt" <<TXT
wait-scene Title 20
wait-until //StudioOpenBtn active 10
wait-frames 10
tap //StudioOpenBtn
wait-scene Studio 10
wait-until //Doll_0 active 5
wait-frames 10
tap //Doll_0/DeleteBtn
wait-until //YesBtn active 5
wait-frames 20
tap //YesBtn
wait-until //Doll_0 inactive 5
expect-count //Spawn/CharacterTemplate 0
drop $square
wait-until //YesBtn active 10
wait-frames 20
tap //YesBtn
wait-until //Doll_0 active 10
wait-frames 10
expect-count //Spawn/CharacterTemplate 1
expect-count //Spawn/StickerTemplate 1
screenshot capture_dropped_back.png
store-get USER_CHARACTER_STATE_IDX
quit
TXT
"$WENDLE" --headless --data-dir "$WORK/data" --seed 7 --now 2026-12-24T11:00:00 \
    --script "$WORK/again.txt" > "$WORK/again.out" 2> "$WORK/err.txt" \
    || fail "the dropping run exited $?: $(cat "$WORK/err.txt")"
grep -qF 'hair_02' <<< "$(tail -n 1 "$WORK/again.out")" \
    || fail "the doll brought back is not the one saved: $(tail -n 1 "$WORK/again.out")"
exit 0
