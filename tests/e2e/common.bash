# What every end-to-end script starts with, sourced with the script's own
# arguments (the program, then the source folder): WENDLE, SOURCE, a work
# folder WORK removed at the end, `fail`, and SHOTS, the folder that keeps
# screenshots for people to look at (build/e2e-shots/).
WENDLE="$1"
SOURCE="${2:-}"
SHOTS="$(dirname "$WENDLE")/e2e-shots"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
