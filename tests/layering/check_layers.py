#!/usr/bin/env python3
"""Fails when a source file includes a header it may not use.

engine/ may include only engine/; platform/ only engine/ and platform/. A game
folder may include engine/, platform/, itself and the game folders its row of
GAME_EDGES names, nothing else: arrows only point down, so no folder cycle can
form. main/ (the executable: the game definition and the scene registration)
sits above every game folder. A build tool (a folder's tools/) has its own row.

The table itself must be free of cycles, and every game folder the build
compiles (WENDLE_GAME_FOLDERS in CMakeLists.txt) must have a row, so a new
folder is placed in the order before it can include anything.

Inside a folder that builds a screen from commands, its rooms are ordered
too (FOLDER_ROOMS): a file may include its own room and the rooms below it,
never a room above, and every file of the folder must be placed in a room.

A quoted include "x/..." whose first folder does not exist in the tree is
reported too (a typo would otherwise be looked up on the system paths), and so
is a game folder's include of the window library (<SDL...>): game code asks
the engine for what it needs from it.

  check_layers.py [ROOT]       check the tree at ROOT (default: this checkout)
  check_layers.py --self-test  show that an upward include and a cycle are caught
"""
import re
import sys
import tempfile
from pathlib import Path

# Who may include whom, between game folders (engine/ and platform/ are open
# to all of them). Read a row as "folder builds on ...".
GAME_EDGES = {
    # data: shipped documents and settings, the player store
    "catalog": set(),
    "audio": set(),
    "telemetry": {"catalog"},
    # the doll and the player's saved records
    "character": {"catalog"},
    "userdata": {"catalog", "character"},
    # the shared screen kit: popups, labels, languages, the store notice
    "ui": {"audio", "catalog"},
    "consent": {"audio", "catalog", "ui"},
    "ads": {"audio", "catalog", "ui", "userdata"},
    # doll thumbnails, the camera's screen, the gallery and sharing, photos
    "capture": {"ads", "audio", "catalog", "character", "ui"},
    # the application object, the boot/splash/fade scenes, the scene names,
    # the settings screen and the quit question
    "app": {"ads", "audio", "capture", "catalog", "character", "consent", "telemetry", "ui",
            "userdata"},
    # the scenes
    "title": {"ads", "app", "audio", "capture", "catalog", "character", "consent", "ui", "userdata"},
    "dressup": {"ads", "app", "audio", "capture", "catalog", "character", "ui", "userdata"},
    "studio": {"ads", "app", "audio", "capture", "catalog", "character", "ui", "userdata"},
    # build tools
    "catalog/tools": {"catalog"},
}
# Single includes that break the order and are being cut, each with who cuts
# it. An entry that no longer matches an include is reported, so it is struck
# out as soon as its include goes.
PENDING = {
}
# The rooms of a folder, from the top, each with the file stems it holds (a
# header and its source share a stem). Read: the scene content wires each
# button to one of the manager's commands; the manager changes the doll and
# drives the screen; the screen holds the widgets; a widget knows nothing
# above it and reports a tap through the callback it was given.
FOLDER_ROOMS = {
    "dressup": [
        ("the scene content", {"CustomSceneContent", "CustomScene"}),
        ("the manager and its commands",
         {"CustomMgr", "CustomMgrDollCode", "CustomMgrDollPicture", "CustomMgrSave"}),
        ("the screen, the doll and the save's writer",
         {"CustomCanvas", "ColorAnalogueSettingMgr", "CustomCharacterMgr", "CustomSaveMgr"}),
        ("the widgets",
         {"AnaloguePaletteBtn", "ColorSelectBtn", "CustomColorAnalogueSettingPopupCanvas",
          "CustomColorSelectPalettePanel", "CustomPartsMenuBtn", "CustomPartsSelectBtn",
          "CustomSaveBtn", "CustomScrollItemPanel", "RGBProgress"}),
        ("the layout", {"CustomLayout"}),
    ],
    "studio": [
        ("the scene content",
         {"StudioSceneContent", "StudioScene", "StudioScreenContent", "StudioPhotoContent"}),
        ("the manager and its commands", {"StudioMgr", "StudioMgrScreen", "StudioPictureImport"}),
        ("the stage's managers and the drop listener",
         {"StudioObjectMgr", "StudioObjMoveMgr", "StudioObjRemoveMgr", "StudioDisplayMgr",
          "StudioPhotoDrop"}),
        ("the screens, pages and the gallery picture",
         {"StudioCanvas", "StudioDisplayCanvas", "StudioEnterCanvas", "StudioScrollMainPanel",
          "StudioScrollBasePanel", "StudioCharacterScrollPanel", "GalleryPickerCanvas",
          "GalleryImageLoader", "LocalPathImage"}),
        ("the widgets and stage objects",
         {"StudioObject", "StudioObjectTrashPanel", "StudioMainCategoryBtn", "StudioResetBtn",
          "StudioScrollBaseItemPanel", "StudioScrollBgItemPanel", "StudioScrollCharacterItemPanel",
          "StudioScrollAddCharacterPanel"}),
        ("the layout", {"StudioLayout", "StudioScreenLayout"}),
    ],
}
# The executable may include every game folder.
TOP = "main"
LOWER = {"engine": {"engine"}, "platform": {"engine", "platform"}}
SOURCE_SUFFIXES = (".h", ".cpp", ".hpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def table_cycle(edges):
    """A cycle of the table as a list of folders, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return path + [node, nxt]
            if nxt not in state:
                found = visit(nxt, path + [node])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node, [])
            if found:
                return found[found.index(found[-1]):]
    return None


def game_folders_built(root):
    cmake = root / "CMakeLists.txt"
    if not cmake.exists():
        return None
    m = re.search(r"set\(WENDLE_GAME_FOLDERS([^)]*)\)", cmake.read_text(encoding="utf-8"))
    return set(m.group(1).split()) if m else None


def node_of(relative):
    """The table row a source file belongs to."""
    parts = relative.parts
    if len(parts) > 2 and parts[1] == "tools" and "/".join(parts[:2]) in GAME_EDGES:
        return "/".join(parts[:2])
    return parts[0]


def room_problems(root, rooms=FOLDER_ROOMS):
    """Includes inside a folder that point from a room up to a room above it."""
    problems = []
    for folder, order in sorted(rooms.items()):
        rank = {}
        for i, (_, stems) in enumerate(order):
            for stem in stems:
                rank[stem] = i
        base = root / folder
        if not base.is_dir():
            continue
        for file in sorted(base.iterdir()):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            rel = file.relative_to(root)
            if file.stem not in rank:
                problems.append(f"{rel}: is in no room of '{folder}' in FOLDER_ROOMS "
                                f"(tests/layering/check_layers.py): place it")
                continue
            mine = rank[file.stem]
            text = file.read_text(encoding="utf-8", errors="replace")
            for n, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m or m.group(1) != '"' or not m.group(2).startswith(folder + "/"):
                    continue
                stem = Path(m.group(2)).stem
                if stem in rank and rank[stem] < mine:
                    problems.append(f"{rel}:{n}: '{file.stem}', of {order[mine][0]}, includes "
                                    f"'{m.group(2)}', of {order[rank[stem]][0]}: a room above")
    return problems


def check(root, edges=GAME_EDGES, pending=frozenset()):
    problems = []
    pending_seen = set()
    cycle = table_cycle(edges)
    if cycle:
        problems.append("the table of allowed edges has a cycle: " + " -> ".join(cycle))
    built = game_folders_built(root)
    if built is not None:
        for folder in sorted(built - set(edges)):
            problems.append(f"the game folder '{folder}' has no row in GAME_EDGES "
                            f"(tests/layering/check_layers.py): place it in the order")
    game = {name.split("/")[0] for name in edges}
    checked = sorted(set(LOWER) | game | {TOP})
    existing = {p.name for p in root.iterdir() if p.is_dir()}
    for folder in checked:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            rel = file.relative_to(root)
            node = node_of(rel)
            text = file.read_text(encoding="utf-8", errors="replace")
            for n, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quote, path = m.group(1), m.group(2)
                if quote == "<" and path.startswith("SDL") and node not in LOWER:
                    if (rel.as_posix(), f"<{path}>") in pending:
                        pending_seen.add((rel.as_posix(), f"<{path}>"))
                        continue
                    problems.append(f"{rel}:{n}: '{node}' includes <{path}>: the window "
                                    f"library stays in the engine")
                    continue
                if "/" not in path:
                    continue
                top = path.split("/")[0]
                where = f"{rel}:{n}"
                if quote == '"' and top not in existing:
                    problems.append(f"{where}: includes '{path}' from '{top}/', "
                                    f"which is no folder of the tree")
                    continue
                if top == node.split("/")[0]:
                    continue
                if node in LOWER:
                    if top in LOWER[node]:
                        continue
                    if top in LOWER or top in game or top == TOP:
                        problems.append(f"{where}: layer '{node}' includes '{path}' "
                                        f"from the higher layer '{top}'")
                    continue
                if top in LOWER or node == TOP:
                    continue
                if top == TOP:
                    problems.append(f"{where}: '{node}' includes '{path}' from the "
                                    f"executable's folder '{TOP}'")
                elif top in game and top not in edges.get(node, set()):
                    if (rel.as_posix(), path) in pending:
                        pending_seen.add((rel.as_posix(), path))
                        continue
                    problems.append(f"{where}: '{node}' includes '{path}', but '{node}' "
                                    f"may not use '{top}' (allowed: "
                                    f"{', '.join(sorted(edges.get(node, ()))) or 'no game folder'})")
    problems += room_problems(root)
    for file, path in sorted(set(pending) - pending_seen):
        problems.append(f"{file}: no longer includes '{path}': strike it out of PENDING "
                        f"in tests/layering/check_layers.py")
    return problems


def self_test():
    """An upward include and a cycle in the table are both reported."""
    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for folder, text in {
            "engine/core/A.h": "#include \"engine/core/B.h\"\n",
            "catalog/Doc.h": "#include \"engine/core/A.h\"\n",
            "studio/StudioMgr.cpp": "#include \"catalog/Doc.h\"\n#include \"ui/Popup.h\"\n",
            "ui/Popup.h": "#include \"catalog/Doc.h\"\n",
        }.items():
            (root / folder).parent.mkdir(parents=True, exist_ok=True)
            (root / folder).write_text(text, encoding="utf-8")
        if check(root):
            print("self-test: a tree that keeps the order was refused:", check(root))
            ok = False
        # the popup kit reaches up into the studio
        (root / "ui/Popup.h").write_text("#include \"studio/StudioMgr.h\"\n", encoding="utf-8")
        found = check(root)
        if not any("ui/Popup.h:1" in p and "'studio'" in p for p in found):
            print("self-test: the upward include ui -> studio was not reported:", found)
            ok = False
        (root / "ui/Popup.h").write_text("#include \"catalog/Doc.h\"\n", encoding="utf-8")
        # the engine reaches into a game folder
        (root / "engine/core/A.h").write_text("#include \"ui/Popup.h\"\n", encoding="utf-8")
        if not any("engine/core/A.h:1" in p for p in check(root)):
            print("self-test: the engine's include of ui/ was not reported")
            ok = False
        (root / "engine/core/A.h").write_text("", encoding="utf-8")
        # a widget of the editor reaches up to its manager
        rooms = {"dressup": [("the manager", {"CustomMgr"}), ("the widgets", {"Cell"})]}
        (root / "dressup").mkdir()
        (root / "dressup/CustomMgr.h").write_text("#include \"dressup/Cell.h\"\n",
                                                  encoding="utf-8")
        (root / "dressup/Cell.cpp").write_text("#include \"dressup/Cell.h\"\n", encoding="utf-8")
        if room_problems(root, rooms):
            print("self-test: rooms in order were refused:", room_problems(root, rooms))
            ok = False
        (root / "dressup/Cell.cpp").write_text("#include \"dressup/CustomMgr.h\"\n",
                                               encoding="utf-8")
        if not any("dressup/Cell.cpp:1" in p for p in room_problems(root, rooms)):
            print("self-test: the widget's include of its manager was not reported")
            ok = False
        (root / "dressup/Stray.h").write_text("", encoding="utf-8")
        if not any("Stray.h" in p and "no room" in p for p in room_problems(root, rooms)):
            print("self-test: a file in no room was not reported")
            ok = False
        # a table that allows both directions
        looped = dict(GAME_EDGES)
        looped["catalog"] = {"studio"}
        if not any("cycle" in p for p in check(root, looped)):
            print("self-test: a cycle in the table was not reported")
            ok = False
    print("self-test: " + ("upward includes and cycles are caught" if ok else "FAILED"))
    return 0 if ok else 1


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        return self_test()
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    problems = check(root, GAME_EDGES, PENDING)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
