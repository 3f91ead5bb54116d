#!/usr/bin/env bash
# Kill safety of saving a doll, in two passes over an editing and saving run
# of the real program. After every death the stored doll list reads back and
# holds either the old doll or the new one, never a mix and never nothing.
#  1. The fault point: the program kills itself (SIGKILL) right after its Nth
#     commit to the store (WENDLE_DIE_AFTER_COMMIT=N), for N = 1, 2, ... until
#     a run ends by itself, so every commit of the save is a death point once.
#     The run that ends by itself has saved: the new doll is there.
#  2. 50 kills from outside at moments drawn from a fixed seed over the length
#     of a whole run (measured first), so some land after it has saved: the
#     new doll must be reached at least once.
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
# What the store holds after a death: the old doll or the new one. Prints
# "new" or "old"; fails on anything else.
check_store() {
    local data="$1" what="$2" now
    "${RUN[@]}" --data-dir "$data" --script "$WORK/read.txt" > "$WORK/read.out" \
        2> "$WORK/err.txt" || fail "$what: the game did not start after the death: $(cat "$WORK/err.txt")"
    now="$(tail -n 1 "$WORK/read.out")"
    python3 -c 'import json,sys; assert isinstance(json.loads(sys.argv[1]), list)' "$now" \
        || fail "$what: the stored list does not parse: $now"
    if [ "$now" = "$new" ]; then
        echo new
    elif [ "$now" = "$old" ]; then
        echo old
    else
        fail "$what: the stored list is neither the old nor the new doll: $now"
    fi
}

# 1. a death after every commit of the run, one at a time, from the old doll
commits=0
steps=""
for n in $(seq 1 300); do
    rm -rf "$WORK/step" && cp -r "$WORK/data" "$WORK/step"
    WENDLE_DIE_AFTER_COMMIT=$n "${RUN[@]}" --data-dir "$WORK/step" --script "$WORK/edit.txt" \
        > /dev/null 2> "$WORK/err.txt"
    status=$?
    state="$(check_store "$WORK/step" "death after commit $n")" || exit 1
    if [ "$status" -eq 0 ]; then
        [ "$state" = new ] || fail "a run with $((n - 1)) commits ended by itself but did not save"
        commits=$((n - 1))
        break
    fi
    [ "$status" -eq 137 ] || fail "the run for commit $n exited $status: $(cat "$WORK/err.txt")"
    steps="$steps $state"
done
[ "$commits" -gt 0 ] || fail "the run never ended by itself within 300 commits"
# the save's own commit is one of the death points: a death after it already
# finds the new doll
case "$steps" in *new*) ;; *) fail "no death after a commit found the new doll:$steps" ;; esac

# 2. kills from outside at seeded moments over a whole run's length
start=$(date +%s.%N)
cp -r "$WORK/data" "$WORK/timed"
"${RUN[@]}" --data-dir "$WORK/timed" --script "$WORK/edit.txt" > /dev/null 2>&1
length=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
saw_new=0
for i in $(seq 1 50); do
    "${RUN[@]}" --data-dir "$WORK/data" --script "$WORK/edit.txt" > /dev/null 2>&1 &
    pid=$!
    # the same 50 moments every time: from 0.05 s to 1.3 times the length
    sleep "$(awk -v i="$i" -v len="$length" \
        'BEGIN { srand(20261225 + i); printf "%.2f", 0.05 + rand() * len * 1.3 }')"
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    state="$(check_store "$WORK/data" "kill $i")" || exit 1
    [ "$state" = new ] && saw_new=1
done
[ "$saw_new" -eq 1 ] || fail "none of the 50 kills came after the save (a run takes ${length} s)"
echo "a death after each of the run's $commits commits (store after each:$steps), then 50 kills: old or new doll each time"
exit 0
