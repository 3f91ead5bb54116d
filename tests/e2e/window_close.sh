#!/usr/bin/env bash
# The window's close button on a first start (window_close.txt): it asks the
# settings' quit question over each screen, "no" keeps playing, "yes" ends
# the program (exit 0) with what the player answered stored, so the next
# start goes straight to the start button.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1
"$WENDLE" --headless --language en --region US --data-dir "$WORK/data" --seed 7 \
    --now 2026-12-24T10:00:00 --script "$SOURCE/tests/e2e/window_close.txt" \
    > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 0 ] || { cat "$WORK/err.txt" >&2; fail "the script exited $rc"; }
for shot in window_close_consent.png window_close_age.png; do
    [ -s "$SHOTS/$shot" ] || fail "no $shot"
done

printf 'wait-scene Title 20\nwait-until //TitleCanvas/StartBtn active 5\nprefs-get PermissionSaveData\nquit\n' \
    > "$WORK/again.txt"
"$WENDLE" --headless --data-dir "$WORK/data" --seed 7 --now 2026-12-24T11:00:00 \
    --script "$WORK/again.txt" > "$WORK/again_out.txt" 2> "$WORK/again_err.txt" \
    || { cat "$WORK/again_err.txt" >&2; fail "the second start did not reach the start button"; }
[ "$(tail -n 1 "$WORK/again_out.txt")" = "175;True;176;True;" ] \
    || fail "stored consent: $(cat "$WORK/again_out.txt")"
exit 0
