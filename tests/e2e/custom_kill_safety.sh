#!/usr/bin/env bash
# Kill safety of saving a doll: the real program is killed (SIGKILL) at a
# random moment of an editing and saving run, 50 times. After every kill the
# stored doll list reads back and holds either the old doll or the new one,
# never a mix and never nothing.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
RUN=("$WENDLE" --headless --seed 5 --ads fill=0 --scene Custom --slot 0)

# the old doll: the dress-and-save run
"${RUN[@]}" --data-dir "$WORK/data" --script "$SOURCE/tests/e2e/dress_and_save.txt" \
    > "$WORK/old.out" 2> "$WORK/err.txt" || fail "the first save exited $?: $(cat "$WORK/err.txt")"
old="$(tail -n 1 "$WORK/old.out")"

# the new doll: another skin tone and hair colour, saved over slot 0 (both
# choices stay the same when made again, so every finished run saves the
# same new doll; a worn garment tapped again would come off)
cat > "$WORK/edit.txt" <<'TXT'
wait-scene Custom 10
wait-frames 2
tap //Item_skin_05
tap //MenuBtn_hair
wait-frames 1
tap //Swatch4
tap //CustomCanvas/SaveBtn
wait-until //YesBtn active 5
wait-frames 15
tap //YesBtn
wait-frames 10
store-get USER_CHARACTER_STATE_IDX
quit
TXT
cp -r "$WORK/data" "$WORK/probe"
"${RUN[@]}" --data-dir "$WORK/probe" --script "$WORK/edit.txt" > "$WORK/new.out" \
    2> "$WORK/err.txt" || fail "the probe save exited $?: $(cat "$WORK/err.txt")"
new="$(tail -n 1 "$WORK/new.out")"
[ "$new" != "$old" ] || fail "the edit run changed nothing"

printf 'store-get USER_CHARACTER_STATE_IDX\nquit\n' > "$WORK/read.txt"
saw_new=0
for i in $(seq 1 50); do
    "${RUN[@]}" --data-dir "$WORK/data" --script "$WORK/edit.txt" > /dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v s="$RANDOM" 'BEGIN { srand(s); printf "%.2f", 0.05 + rand() * 1.6 }')"
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    "${RUN[@]}" --data-dir "$WORK/data" --script "$WORK/read.txt" > "$WORK/read.out" \
        2> "$WORK/err.txt" || fail "run $i: the game did not start after the kill: $(cat "$WORK/err.txt")"
    now="$(tail -n 1 "$WORK/read.out")"
    python3 -c 'import json,sys; assert isinstance(json.loads(sys.argv[1]), list)' "$now" \
        || fail "run $i: the stored list does not parse: $now"
    if [ "$now" = "$new" ]; then
        saw_new=1
    elif [ "$now" != "$old" ]; then
        fail "run $i: the stored list is neither the old nor the new doll: $now"
    fi
done
echo "50 kills; the new doll was reached: $saw_new"
exit 0
