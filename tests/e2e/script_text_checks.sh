#!/usr/bin/env bash
# Text checks on the real title screen: the caption the tree shows is the
# one expect-text accepts, and a wrong caption fails naming its line.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"

# the first label under the title's canvas, as the tree prints it: Name (active) [..] "text"
printf 'wait-scene Title 20\nwait-frames 2\ntree\n' > "$WORK/tree.txt"
"$WENDLE" --headless --data-dir "$WORK/data" --script "$WORK/tree.txt" > "$WORK/tree.out" \
    2> "$WORK/err.txt" || fail "tree run exited $? ($(cat "$WORK/err.txt"))"
line="$(grep -m1 -E '^ +[^ ]+ \(active\) \[[^]]*Text[^]]*\] "[^"]+"' "$WORK/tree.out")" \
    || fail "no active label in the tree: $(cat "$WORK/tree.out")"
name="$(sed -E 's/^ +([^ ]+) .*/\1/' <<< "$line")"
text="$(sed -E 's/.*\] "(.*)"$/\1/' <<< "$line")"

# the right text passes
printf 'wait-scene Title 20\nwait-frames 2\nexpect-text //%s "%s"\nlog matched\n' "$name" "$text" \
    > "$WORK/ok.txt"
out="$("$WENDLE" --headless --data-dir "$WORK/data" --script "$WORK/ok.txt" 2> "$WORK/err.txt")" \
    || fail "expect-text of '$text' on $name exited $? ($(cat "$WORK/err.txt"))"
[ "$out" = "matched" ] || fail "stdout was: $out"

# a wrong text fails on its line, saying what is shown
printf 'wait-scene Title 20\n# a caption nobody wrote\nexpect-text //%s "Not %s"\nlog never\n' \
    "$name" "$text" > "$WORK/bad.txt"
"$WENDLE" --headless --data-dir "$WORK/data" --script "$WORK/bad.txt" > "$WORK/out.txt" \
    2> "$WORK/err.txt"
rc=$?
[ "$rc" -eq 1 ] || fail "a wrong expect-text exited $rc"
[ ! -s "$WORK/out.txt" ] || fail "lines after the failure ran: $(cat "$WORK/out.txt")"
grep -qF "bad.txt:3: expect-text: //$name shows \"$text\", not \"Not $text\"" "$WORK/err.txt" \
    || fail "stderr was: $(cat "$WORK/err.txt")"
echo "ok"
