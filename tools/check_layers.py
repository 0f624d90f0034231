#!/usr/bin/env python3
"""Fails on an include that breaks the layers that docs/architecture.md draws.

Three rules, checked over src/, tests/, tools/ and bench/:
- an include points down the layers, or across to a layer that the table below allows;
- no game includes another game;
- no file includes another module's internals: a `detail/` folder, or the backend that wraps Box2D, Bullet or GL.
  The outside libraries of those backends are included by their backend alone.

Prints one line per broken include and exits 1 if there was any.
"""

import argparse
import re
import sys
from pathlib import Path

GAME_FAMILIES = ("toys", "activities", "arcade", "puzzles")
GAME_FOLDERS = ("puzzle_pack",)

# What each layer may include besides itself. Kit and services stand side by side, so neither sees the other.
BELOW = {
    "platform": set(),
    "engine": {"platform"},
    "sdk": {"engine", "platform"},
    "services": {"sdk", "engine", "platform"},
    "kit": {"engine", "platform"},
    "shell": {"kit", "services", "sdk", "engine", "platform"},
    "game": {"shell", "kit", "services", "sdk", "engine", "platform"},
    "app": {"game", "shell", "kit", "services", "sdk", "engine", "platform"},
}
# Tests, tools and benchmarks stand above the app.
BELOW["top"] = BELOW["app"] | {"app"}

# Backends that sit in a folder of their own rather than in detail/, with the module that owns them.
BACKENDS = {
    "engine/physics2d/box2d": "engine/physics",
    "engine/physics3d/bullet": "engine/physics",
    "engine/render/gl": "engine/render",
}
# The 2D and 3D simulations are two halves of one physics module and share its detail/.
MODULE_OF_FOLDER = {"engine/physics2d": "engine/physics", "engine/physics3d": "engine/physics"}

# Outside libraries that only their backend includes.
LIBRARIES = [
    (re.compile(r"box2d/"), "engine/physics2d/box2d"),
    (re.compile(r"(btBullet|BulletCollision/|BulletDynamics/|LinearMath/)"), "engine/physics3d/bullet"),
    (re.compile(r"(GLES\d*|GL|EGL)/"), "engine/render/gl"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".hpp", ".cpp", ".def")


def layer_of(path):
    """The layer and game of a path below src/, as ("game", "toys/slime"), or (None, None)."""
    parts = path.split("/")
    if parts[0] in GAME_FAMILIES and len(parts) > 2:
        return "game", "/".join(parts[:2])
    if parts[0] in GAME_FOLDERS:
        return "game", parts[0]
    if parts[0] in BELOW and parts[0] not in ("game", "top"):
        return parts[0], None
    return None, None


def module_of(path):
    """The module that a path below src/ belongs to: the engine's are its folders, elsewhere a layer or a game."""
    layer, game = layer_of(path)
    if layer == "game":
        return game
    parts = path.split("/")
    if layer == "engine" and len(parts) > 2:
        folder = "/".join(parts[:2])
        return MODULE_OF_FOLDER.get(folder, folder)
    return parts[0]


def internals_of(path):
    """The module whose internals a path below src/ is, or None if it is public."""
    for backend, owner in BACKENDS.items():
        if path.startswith(backend + "/"):
            return owner
    parts = path.split("/")
    if "detail" in parts[:-1]:
        return module_of("/".join(parts[: parts.index("detail")]) + "/x")
    return None


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []

    def where(self, file):
        """How the checked file stands: its path as if below src/ (tests mirror src/), and its layer."""
        relative = file.relative_to(self.root).as_posix()
        top, _, rest = relative.partition("/")
        if top == "src":
            return rest, layer_of(rest)
        if top == "tests":
            return rest, ("top", layer_of(rest)[1])
        if top == "tools":
            # A level generator is part of its game.
            folder = rest.split("/")[0]
            if folder.endswith("_levels"):
                game = self.game_named(folder[: -len("_levels")])
                if game:
                    return game + "/" + rest, ("game", game)
        return None, ("top", None)

    def game_named(self, name):
        if name in GAME_FOLDERS:
            return name
        for family in GAME_FAMILIES:
            if (self.root / "src" / family / name).is_dir():
                return f"{family}/{name}"
        return None

    def target(self, file, name):
        """Where a quoted include points, as a path below src/, or None if it is outside src/."""
        beside = file.parent / name
        if beside.is_file():
            try:
                return beside.resolve().relative_to((self.root / "src").resolve()).as_posix()
            except ValueError:
                return None
        if layer_of(name)[0]:
            return name
        return None

    def check(self, file):
        path, (layer, game) = self.where(file)
        if layer is None:
            return
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, name = match.groups()
            place = f"{file.relative_to(self.root).as_posix()}:{number}"
            if quote == "<":
                self.check_library(place, path, name)
                continue
            included = self.target(file, name)
            if included:
                self.check_one(place, path, layer, game, included)

    def complain(self, place, text):
        self.problems.append(f"{place}: {text}")

    def check_library(self, place, path, name):
        if path is None:
            return
        for pattern, backend in LIBRARIES:
            if pattern.match(name) and not path.startswith(backend + "/"):
                self.complain(place, f"<{name}> belongs to {backend}/ alone")

    def check_one(self, place, path, layer, game, included):
        their_layer, their_game = layer_of(included)
        if their_layer == "game":
            if layer == "game" and their_game != game:
                self.complain(place, f"{game} includes another game: {included}")
            elif layer == "top" and game and their_game != game:
                self.complain(place, f"a test of {game} includes another game: {included}")
            elif layer != "game" and their_layer not in BELOW[layer]:
                self.complain(place, f"{layer} includes a game, which stands above it: {included}")
        elif their_layer != layer and their_layer not in BELOW[layer]:
            self.complain(place, f"{layer} includes {their_layer}, which stands above it: {included}")
        owner = internals_of(included)
        if owner and (path is None or module_of(path) != owner):
            self.complain(place, f"{included} is internal to {owner}/")

    def run(self):
        for folder in ("src", "tests", "tools", "bench"):
            for file in sorted((self.root / folder).rglob("*")):
                if file.suffix in SOURCES and file.is_file():
                    self.check(file)
        return self.problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", type=Path, default=Path(__file__).resolve().parents[1])
    problems = Checker(parser.parse_args().root).run()
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} includes break the layers (see docs/architecture.md)", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
