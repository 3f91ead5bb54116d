#!/usr/bin/env bash
# The consent and age gates of a first start, by taps and keys: in the US
# both required clauses and a birth year thirteen years back pass; in an EU
# region the optional privacy clause left off is stored as declined and
# turns advertiser tracking off. Screenshots in three languages.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
mkdir -p "$SHOTS"
cd "$SHOTS" || exit 1
NOW=(--now 2026-12-24T10:00:00)
"$WENDLE" --headless --data-dir "$WORK/us" --language en --region US "${NOW[@]}" \
    --script "$SOURCE/tests/e2e/consent_and_age.txt" > "$WORK/us.txt" 2> "$WORK/us.err" \
    || fail "the US start exited $? ($(tail -3 "$WORK/us.err"))"
[ "$(grep -A1 '^consent:' "$WORK/us.txt" | tail -1)" = "175;True;176;True;" ] \
    || fail "the US answers were stored as: $(cat "$WORK/us.txt")"
pass="$(grep -A1 '^age-pass:' "$WORK/us.txt" | tail -1)"
[ "$pass" = "true" ] || [ "$pass" = "1" ] || fail "the age pass was stored as '$pass'"
grep -q '"call":"tracking","enabled":true' "$WORK/us/attribution.jsonl" \
    || fail "tracking was not switched on outside the EU"

for lang in ko ja; do
    mkdir -p "$WORK/$lang" && cd "$WORK/$lang" || exit 1
    "$WENDLE" --headless --data-dir "$WORK/$lang/data" --language "$lang" --region KR "${NOW[@]}" \
        --script "$SOURCE/tests/e2e/consent_and_age.txt" > out.txt 2> err.txt \
        || fail "the $lang start exited $? ($(tail -3 err.txt))"
    for shot in consent_first_start age_wheel_2013 age_terms; do
        cp "$shot.png" "$SHOTS/${shot}_$lang.png"
    done
done
cd "$SHOTS" || exit 1

"$WENDLE" --headless --data-dir "$WORK/eu" --language en --region FR "${NOW[@]}" \
    --script "$SOURCE/tests/e2e/consent_eu.txt" > "$WORK/eu.txt" 2> "$WORK/eu.err" \
    || fail "the EU start exited $? ($(tail -3 "$WORK/eu.err"))"
[ "$(grep -A1 '^consent:' "$WORK/eu.txt" | tail -1)" = "175;True;192;False;" ] \
    || fail "the EU answers were stored as: $(cat "$WORK/eu.txt")"
grep -q '"call":"tracking","enabled":false' "$WORK/eu/attribution.jsonl" \
    || fail "declining the EU clause did not switch tracking off"
grep -q '"url":"https://wendle.example.invalid/privacy-eu/en"' "$WORK/eu/opened_urls.jsonl" \
    || fail "read more did not open the EU clause's page: $(cat "$WORK/eu/opened_urls.jsonl")"

"$WENDLE" --headless --frames 1 --data-dir "$WORK/bad" --region France > /dev/null \
    2> "$WORK/bad.err"
rc=$?
[ "$rc" -eq 2 ] || fail "a bad --region exited $rc"
grep -q -- "--region: 'France' is not a two-letter country code" "$WORK/bad.err" \
    || fail "a bad --region said: $(cat "$WORK/bad.err")"
exit 0
