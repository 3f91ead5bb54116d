#!/usr/bin/env bash
# The real program runs automation scripts headless: printed values on
# stdout, one per line; a screenshot is a real PNG of the picture size;
# a script can come from standard input.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"

# a file script: the boot scene is up after the first frame
cat > "$WORK/boot.txt" <<'SCRIPT'
# the boot scene comes first
scene
expect-scene Boot
wait-frames 5
wait-seconds 0.5
wait-scene Boot 1
tree App
log "after the waits"
screenshot shots/boot.png
SCRIPT
(cd "$WORK" && "$WENDLE" --headless --data-dir "$WORK/data" --size 200x300 \
    --script boot.txt > out.txt 2> err.txt) || fail "script exited $? ($(cat "$WORK/err.txt"))"
expected=$'Boot\nDontDestroyOnLoad\nApp (active) [App, User]\nafter the waits'
[ "$(cat "$WORK/out.txt")" = "$expected" ] || fail "stdout was: $(cat "$WORK/out.txt")"

# the screenshot is a PNG of the --size picture
python3 - "$WORK/shots/boot.png" <<'PY' || fail "the screenshot is not a 200x300 PNG"
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'no PNG signature'
w, h = struct.unpack('>II', data[16:24])
assert (w, h) == (200, 300), (w, h)
PY

# the same commands from standard input
out="$(printf 'expect-scene Boot\nlog from stdin\n' | \
    "$WENDLE" --headless --data-dir "$WORK/data" --script - 2> "$WORK/err2.txt")" \
    || fail "stdin script exited $? ($(cat "$WORK/err2.txt"))"
[ "$out" = "from stdin" ] || fail "stdin stdout was: $out"

# quit ends early with success
out="$(printf 'log one\nquit\nexpect-scene Nowhere\n' | \
    "$WENDLE" --headless --data-dir "$WORK/data" --script - 2>/dev/null)" || fail "quit exited $?"
[ "$out" = "one" ] || fail "quit stdout was: $out"
echo "ok"
