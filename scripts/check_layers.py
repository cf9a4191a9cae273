#!/usr/bin/env python3
"""Fails when a file under src/ or tools/ includes a folder of a layer above its own.

The layers, lowest first (docs/architecture.md says why):

    platform <- shell <- core <- persistence <- progression <- special <- services <- scenes
             <- tools <- app

A file may include its own layer and any layer before it. The SDL backend (src/platform/sdl)
stands beside the game: it may include only the platform layer, and only the game's executable
(src/app/game) may include it. Tests and benchmarks build whole scenes and are not checked.

Usage: check_layers.py [--root DIR]   (DIR defaults to the repository holding this script)
"""
import argparse
import os
import re
import sys

GAME_ORDER = ["platform", "shell", "core", "persistence", "progression", "special", "services", "scenes", "tools", "app"]

# Folder (relative to the root) -> layer; the longest matching prefix wins.
FOLDERS = {
    "src/platform/engine": "platform",
    "src/platform/services": "platform",
    "src/platform/headless": "platform",
    "src/platform/sdl": "backend",
    "src/shell": "shell",
    "src/core": "core",
    "src/persistence": "persistence",
    "src/progression": "progression",
    "src/special": "special",
    "src/services": "services",
    "src/scenes": "scenes",
    "tools": "tools",
    "src/app/sim": "app",
    "src/app/game": "app/game",
}


def allowed_layers():
    allowed = {layer: set(GAME_ORDER[: i + 1]) for i, layer in enumerate(GAME_ORDER)}
    allowed["backend"] = {"backend", "platform"}
    allowed["app/game"] = allowed["app"] | {"app/game", "backend"}
    return allowed


# Known upward edges allowed for a while: (including file, included path).
# Empty this list as those changes land; an entry that no longer occurs is reported.
ALLOWED_EDGES = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")


def layer_of(rel_path):
    best = None
    for folder, layer in FOLDERS.items():
        if rel_path == folder or rel_path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, layer)
    return best[1] if best else None


def included_file(root, including, include):
    # Include paths are rooted at src/ (game code) or at the repository (tools); a path next to
    # the including file is looked up first, as the compiler does.
    for base in (os.path.dirname(including), "src", ""):
        rel = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(os.path.join(root, rel)):
            return rel.replace(os.sep, "/")
    return None


def scan(root):
    allowed = allowed_layers()
    faults, seen_allowed = [], set()
    for top in ("src", "tools"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_EXTENSIONS):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                own = layer_of(rel)
                if own is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = included_file(root, rel, m.group(1))
                        their = layer_of(target) if target else None
                        if their is None or their in allowed[own]:
                            continue
                        if (rel, m.group(1)) in ALLOWED_EDGES:
                            seen_allowed.add((rel, m.group(1)))
                            continue
                        faults.append(f"{rel}:{number}: {own} includes {their}: \"{m.group(1)}\"")
    return faults, ALLOWED_EDGES - seen_allowed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    faults, stale = scan(args.root)
    for entry in sorted(stale):
        print(f"note: allowed edge no longer occurs, remove it: {entry[0]} -> {entry[1]}", file=sys.stderr)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) point up the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
