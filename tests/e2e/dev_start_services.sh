#!/usr/bin/env bash
# A development start straight into a scene brings up what a normal boot
# keeps alive for the whole run: the application object with the per-run
# User, the touch effect, the ad manager, the sound manager playing the
# music, and the scene's popups (the ad cover among them) where it has them.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.bash" "$@"
for scene in Custom AdTry Studio; do
    printf '%s\n' "wait-scene $scene 10" "wait-frames 10" "expect-active App" \
        "expect-active TouchCanvas" "expect-active AdMgr" "expect-active PopUpMgr" \
        "expect-inactive BlockCanvas" "expect-inactive WatchAdForItemPopUpCanvas" \
        "tree SoundManager" > "$WORK/$scene.txt"
    "$WENDLE" --headless --mute --data-dir "$WORK/data-$scene" --scene "$scene" \
        --script "$WORK/$scene.txt" > "$WORK/out.txt" 2> "$WORK/err.txt" \
        || fail "--scene $scene: $(cat "$WORK/err.txt")"
    grep -q "BGM1 (active) \[AudioSource\] sound=bgm playing" "$WORK/out.txt" \
        || fail "--scene $scene plays no music: $(cat "$WORK/out.txt")"
done
exit 0
