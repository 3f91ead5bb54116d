#!/usr/bin/env bash
# A packager's install: `cmake --install` into a temporary prefix puts the
# program, its assets, a valid desktop menu entry and its icons in the usual
# places; the installed tree, copied elsewhere with the build and source
# trees out of its reach, boots to the title on its own assets; no absolute
# path of the building machine is inside the program.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
BUILD="$(cd "$(dirname "$WENDLE")" && pwd)"
command -v desktop-file-validate > /dev/null ||
    fail "desktop-file-validate is missing (./build.sh setup installs desktop-file-utils)"

prefix="$WORK/prefix"
cmake --install "$BUILD" --prefix "$prefix" > "$WORK/install.txt" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.txt")"

for f in bin/wendle share/applications/wendle.desktop share/wendle/Data/CustomItemData.json \
    share/wendle/Setting/CustomSetting.json share/wendle/Vantorra/BuildSetting.json \
    share/wendle/art/Logo/wendle_mark.png share/wendle/Sound/click.wav \
    share/icons/hicolor/scalable/apps/wendle.svg; do
    [ -s "$prefix/$f" ] || fail "the install has no $f"
done
[ -x "$prefix/bin/wendle" ] || fail "the installed program cannot be run"
desktop-file-validate "$prefix/share/applications/wendle.desktop" > "$WORK/validate.txt" 2>&1 ||
    fail "the desktop file does not validate: $(cat "$WORK/validate.txt")"
grep -qx "Icon=wendle" "$prefix/share/applications/wendle.desktop" || fail "the desktop file names no icon"
grep -qx "Exec=wendle" "$prefix/share/applications/wendle.desktop" || fail "the desktop file starts no wendle"
# every hicolor size is a PNG of exactly that size (width and height from the header)
for size in 16 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/wendle.png"
    [ -s "$icon" ] || fail "no ${size}x${size} icon"
    got="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print("%dx%d" % struct.unpack(">II", d[16:24]))' "$icon")" ||
        fail "the ${size}x${size} icon is not a PNG"
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
# sources of the art, build files and local (secret) settings stay behind
leftovers="$(cd "$prefix/share/wendle" && find . \( -name '*.svg' -o -name '*.local.json' -o -name 'CMakeLists.txt' -o -name '*.art.json' \) | head -5)"
[ -z "$leftovers" ] || fail "the install carries files that do not belong there: $leftovers"

# no path of this machine's trees is compiled in
SOURCE_ABS="$(cd "$SOURCE" && pwd)"
for tree in "$SOURCE_ABS" "$BUILD"; do
    if grep -qaF "$tree" "$prefix/bin/wendle"; then
        fail "the program holds the path $tree: $(strings "$prefix/bin/wendle" | grep -F "$tree" | head -3)"
    fi
done

# The installed tree is copied elsewhere and the original removed: the copy
# runs on its own, from a folder that has no build or source tree above it.
moved="$WORK/elsewhere/games"
mkdir -p "$moved"
cp -a "$prefix/." "$moved/"
rm -rf "$prefix"
unset WENDLE_ASSETS
mkdir -p "$WORK/shots"
(cd "$WORK/shots" && env -u WENDLE_ASSETS HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" \
    "$moved/bin/wendle" --headless --data-dir "$WORK/data" --seed 7 --now 2026-12-24T10:00:00 \
    --script "$SOURCE/tests/e2e/boot_to_title.txt") > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 0 ] || fail "the installed program exited $rc: $(tail -20 "$WORK/err.txt")"
grep -q "StudioOpenBtn (active)" "$WORK/out.txt" || fail "the installed program did not reach the title: $(cat "$WORK/out.txt")"
[ -s "$WORK/shots/title.png" ] || fail "no picture of the title"
if grep -qi "missing\|no assets found" "$WORK/err.txt"; then
    fail "the installed program missed assets: $(grep -i "missing\|no assets found" "$WORK/err.txt" | head -5)"
fi
mkdir -p "$SHOTS" && cp "$WORK/shots/title.png" "$SHOTS/installed_title.png"

# The same copy without its share folder finds nothing: the assets above
# really came from the installed tree, not from this machine's trees.
mv "$moved/share/wendle" "$moved/share/wendle.away"
"$moved/bin/wendle" --headless --data-dir "$WORK/data2" --frames 5 > /dev/null 2> "$WORK/err2.txt"
grep -q "no assets found" "$WORK/err2.txt" ||
    fail "without its share folder the program still found assets: $(head -5 "$WORK/err2.txt")"
exit 0
