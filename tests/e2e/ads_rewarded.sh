#!/usr/bin/env bash
# The real program shows a rewarded house ad end to end (tests/e2e/ads_rewarded.txt),
# refuses a bad --ads value with a sentence, and keeps the screenshots in
# build/e2e-shots/ for people to look at.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"

# Until the program registers the ads option and the AdTry screen there is nothing to run.
if ! "$WENDLE" --help 2>&1 | grep -q -- "--ads"; then
    echo "SKIP: this build has no --ads option yet"
    exit 0
fi

"$WENDLE" --headless --frames 1 --data-dir "$WORK/bad" --ads "fill=2" > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 2 ] || fail "a bad --ads value exited $rc"
grep -qF -- "--ads: fill='2' is not a number from 0 to 1" "$WORK/err.txt" \
    || fail "stderr was: $(cat "$WORK/err.txt")"

mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1
"$WENDLE" --headless --data-dir "$WORK/data" --seed 3 --scene AdTry \
    --ads "latency=0.5,countdown=3" --script "$SOURCE/tests/e2e/ads_rewarded.txt" \
    > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 0 ] || fail "the script exited $rc: $(cat "$WORK/err.txt")"
for shot in ads_try_banner.png ads_watch_popup.png ads_rewarded_countdown.png ads_rewarded_close.png; do
    [ -s "$SHOTS/$shot" ] || fail "no $shot"
done
grep -q '"call":"reward"' "$WORK/data/ads.jsonl" || fail "no reward in ads.jsonl"
exit 0
