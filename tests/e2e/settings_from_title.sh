#!/usr/bin/env bash
# The title's settings screen, played with taps and keys from a fresh data
# folder: the language and the music switch are stored, and "quit" really
# ends the program (exit 0, before the script's last wait ran out); a second
# run reads back what the first stored.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1
"$WENDLE" --headless --language en --data-dir "$WORK/data" --seed 7 --now 2026-12-24T10:00:00 \
    --script "$SOURCE/tests/e2e/settings_from_title.txt" > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "the script exited $rc"; }
for shot in settings_en.png settings_ja.png settings_ko.png title_ja.png; do
    [ -s "$SHOTS/$shot" ] || fail "no $shot"
done

printf 'prefs-get LANGUAGE_SETTING_KET\nprefs-get bgmVolume\nquit\n' > "$WORK/read.txt"
"$WENDLE" --headless --data-dir "$WORK/data" --script "$WORK/read.txt" > "$WORK/read_out.txt" \
    2> "$WORK/read_err.txt" || { cat "$WORK/read_err.txt" >&2; fail "the second run failed"; }
mapfile -t values < "$WORK/read_out.txt"
[ "${values[0]:-}" = "22" ] || fail "stored language: $(cat "$WORK/read_out.txt")"
[ "${values[1]:-}" = "0" ] || fail "stored music volume: $(cat "$WORK/read_out.txt")"
exit 0
