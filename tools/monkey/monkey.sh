#!/usr/bin/env bash
# The monkey: a made-up player (wendle --monkey) plays the game on a fresh
# data folder for EVENTS events chosen by SEED. When the player quits the
# game (the settings' quit, the window's close button), the game is started
# again on the same folder and play goes on, as a person would, until every
# event is sent; each start is a "leg" with its own seed and device region
# drawn from SEED. At the end everything stored is read back with the game's
# readers (wendle_storecheck).
#
#   monkey.sh WENDLE EVENTS SEED [KEEP_DIR]
#
# Exit 0 when the whole run is clean. On a failure (a crash, an error in the
# log, a screen that cannot be closed, a stored list that does not read) it
# prints the seed, the last events, and keeps the failing leg's data folder
# as it was before the leg with a replay.sh beside it in KEEP_DIR (default:
# monkey-failures/ next to WENDLE). The same arguments run the same events.
set -uo pipefail

WENDLE="${1:?usage: monkey.sh WENDLE EVENTS SEED [KEEP_DIR]}"
EVENTS="${2:-3000}"
SEED="${3:-1}"
KEEP="${4:-$(dirname "$WENDLE")/monkey-failures}"
CHECK="$(dirname "$WENDLE")/wendle_storecheck"
[ -x "$WENDLE" ] || { echo "monkey: no game at $WENDLE" >&2; exit 2; }
WENDLE="$(realpath "$WENDLE")"
[ -x "$CHECK" ] || { echo "monkey: no wendle_storecheck next to $WENDLE" >&2; exit 2; }
case "$EVENTS$SEED" in *[!0-9]*) echo "monkey: EVENTS and SEED are whole numbers" >&2; exit 2;; esac

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
DATA="$WORK/data"
mkdir -p "$DATA"
# The studio's pictures go to a folder of the run, not the machine's own.
export XDG_PICTURES_DIR="$WORK/pictures"
mkdir -p "$XDG_PICTURES_DIR"
REGIONS=(US KR JP FR DE BR)

left=$EVENTS
leg=0
start=$SECONDS
while [ "$left" -gt 0 ]; do
    legseed=$(( SEED * 1000 + leg ))
    region=${REGIONS[$(( (SEED + leg) % ${#REGIONS[@]} ))]}
    rm -rf "$WORK/before" && cp -a "$DATA" "$WORK/before"
    # Most starts draw with the software renderer (faster on a machine
    # without a graphics card), every third with GL, the desktop's default.
    renderer=software
    [ $(( leg % 3 )) -eq 0 ] && renderer=gl
    args=(--headless --now 2026-12-24T10:00:00 --region "$region" --renderer "$renderer"
          --monkey "$left" --seed "$legseed")
    "$WENDLE" --data-dir "$DATA" "${args[@]}" > "$WORK/out.txt" 2> "$WORK/err.txt"
    rc=$?
    sent="$(sed -n 's/^monkey: \([0-9]*\) events in .*/\1/p' "$WORK/out.txt" | tail -1)"
    if [ "$rc" -ne 0 ] || [ -z "$sent" ]; then
        kept="$KEEP/seed-$SEED-leg-$leg"
        rm -rf "$kept" && mkdir -p "$kept"
        cp -a "$WORK/before" "$kept/data-before"
        cp "$WORK/out.txt" "$WORK/err.txt" "$kept/"
        {
            echo '#!/usr/bin/env bash'
            echo '# Runs the failing leg again on a copy of its data folder, printing every event.'
            echo 'set -u; here="$(cd "$(dirname "$0")" && pwd)"; d="$(mktemp -d)"'
            echo 'cp -a "$here/data-before/." "$d/"'
            printf '%q --data-dir "$d"' "$WENDLE"
            printf ' %q' "${args[@]}"
            echo ' --monkey-trace "$@"'
        } > "$kept/replay.sh"
        chmod +x "$kept/replay.sh"
        echo "monkey: FAILED in leg $leg (exit $rc) of the run with $EVENTS events, seed $SEED" >&2
        grep -v '^info:' "$WORK/err.txt" | tail -60 >&2
        echo "monkey: run it all again: ./build.sh monkey $EVENTS $SEED" >&2
        echo "monkey: or only the failing leg: $kept/replay.sh" >&2
        exit 1
    fi
    left=$(( left - sent ))
    if [ "$sent" -eq 0 ] && [ "$left" -gt 0 ]; then
        echo "monkey: leg $leg sent no event; the game quits by itself at start" >&2
        cat "$WORK/err.txt" >&2
        exit 1
    fi
    sed -n 's/^monkey: /  /p' "$WORK/out.txt" | sed "s/^/monkey: leg $leg ($region, $renderer):/"
    leg=$(( leg + 1 ))
done

if ! "$CHECK" "$DATA" > "$WORK/check.txt" 2>&1; then
    kept="$KEEP/seed-$SEED-store"
    rm -rf "$kept" && mkdir -p "$kept" && cp -a "$DATA" "$kept/data"
    cat "$WORK/check.txt" >&2
    echo "monkey: FAILED: what the run stored does not read back (kept in $kept/data)" >&2
    echo "monkey: run it again: ./build.sh monkey $EVENTS $SEED" >&2
    exit 1
fi
sed 's/^/monkey: store: /' "$WORK/check.txt"
echo "monkey: clean: $EVENTS events, seed $SEED, $leg starts of the game, $(( SECONDS - start )) s"
