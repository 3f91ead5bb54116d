#!/usr/bin/env python3
"""Fails when a lower layer includes a header of a higher one.

engine/ may include only engine/; platform/ only engine/ and platform/.
Game folders may include anything but are checked for includes of folders
that do not exist (typos that would otherwise pull from the system)."""
import re
import sys
from pathlib import Path

GAME = {"app", "catalog", "character", "userdata", "dressup", "studio", "capture", "title",
        "ui", "audio", "ads", "consent", "telemetry"}
ALLOWED = {"engine": {"engine"}, "platform": {"engine", "platform"}}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def main() -> int:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    problems = []
    for layer, allowed in ALLOWED.items():
        for file in sorted((root / layer).rglob("*")):
            if file.suffix not in (".h", ".cpp", ".hpp", ".inl"):
                continue
            for n, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                top = m.group(1).split("/")[0]
                if top in GAME or (top in ALLOWED and top not in allowed):
                    problems.append(f"{file.relative_to(root)}:{n}: layer '{layer}' includes "
                                    f"'{m.group(1)}' from the higher layer '{top}'")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
