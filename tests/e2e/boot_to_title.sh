#!/usr/bin/env bash
# The real program boots to the title; the screenshots of each stage are kept
# in the build folder for people to look at (build/e2e-shots/).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1
"$WENDLE" --headless --data-dir "$WORK/data" --seed 7 --now 2026-12-24T10:00:00 \
    --script "$SOURCE/tests/e2e/boot_to_title.txt" \
    > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
if [ "$rc" -ne 0 ]; then
    echo "FAIL: the script exited $rc" >&2
    cat "$WORK/err.txt" >&2
    exit 1
fi
for shot in boot_logo.png boot_gauge.png splash.png title.png; do
    [ -s "$SHOTS/$shot" ] || { echo "FAIL: no $shot" >&2; exit 1; }
done
grep -q "StudioOpenBtn (active)" "$WORK/out.txt" || { echo "FAIL: tree: $(cat "$WORK/out.txt")" >&2; exit 1; }
exit 0
