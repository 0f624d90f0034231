#!/usr/bin/env python3
"""Fails on a name that breaks the naming table of docs/style.md, which the compiler lets through.

  - a public data member is camelCase: `pairGap`, not `PairGap`, `pair_gap` or `m_pairGap`;
  - a private or protected one is camelCase with a trailing `_`: `closing_`;
  - constants, members or not, are `k` and PascalCase: `kReady`;
  - a free function in a header that takes a parent first and hands back what it made is `AddX`
    (a search that takes one is `FindX` or `XOf`).

A game's components carry the names of the game's design, fields included (`MainCorn`, `_checkShapeSize`), so in
the game folders (GAMES) only the factories are held to the table.

Usage: tools/check_names.py [FILE_OR_FOLDER...]   (default: src, less the folders in OLDER)
Prints one line per broken name and exits 1 if there was any.
"""

import re
import sys
from pathlib import Path

from check_lifetimes import blank
from source_files import source_files

ROOT = Path(__file__).resolve().parents[1]

# Code brought over with the names of an older style, which it keeps until it is reworked as a whole: see
# docs/style.md. Take a folder off this list once it follows the table; never add one.
OLDER = [
    "activities/bubble_tea",
    "activities/eating",
    "activities/kinetic_sand",
    "activities/shaving",
    "activities/soap_cutting",
    "activities/window_cleaning",
    "arcade/fruit_merge",
    "arcade/knife",
    "puzzle_pack",
    "puzzles/blocks",
    "puzzles/hex_link",
    "puzzles/water_sort",
    "services",
    "shell",
    "toys/brick_wall",
    "toys/clickers",
    "toys/hammers",
    "toys/hydraulic_press",
    "toys/pop_its",
    "toys/slime",
    "toys/tap_pop",
]

# Where the members keep the names that each game's design gives them.
GAMES = ["activities", "arcade", "puzzle_pack", "puzzles", "toys"]

PUBLIC = re.compile(r"[a-z][a-zA-Z0-9]*")
PRIVATE = re.compile(r"[a-z][a-zA-Z0-9]*_")
CONSTANT = re.compile(r"k[A-Z][a-zA-Z0-9]*")
TOKEN = re.compile(r"\b(class|struct|union|enum)\b|[{};]|\b(public|private|protected)\s*:(?!:)")
NOT_A_MEMBER = re.compile(r"(using|friend|typedef|template|static_assert|enum|class|struct|union)\b")
PARENT = r"(NodeArg|Node&|Scene&)"
MAKER = re.compile(
    r"^[ \t]*(?:inline\s+|static\s+)?[\w:<>]+\s*&\s*([A-Za-z_]\w*)\s*\(\s*(?:const\s+)?" + PARENT, re.M
)
MAKER_NAME = re.compile(r"Add[A-Z]\w*|Find[A-Z]\w*|[A-Z]\w*Of")


def split_top_level(text):
    """Splits at the commas that stand outside brackets."""
    parts, depth, current = [], 0, ""
    for c in text:
        if c in "<({[":
            depth += 1
        elif c in ">)}]":
            depth -= 1
        if c == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += c
    return parts + [current]


def declared_names(statement):
    """The names that a member declaration declares, or none for a function or another kind of statement."""
    statement = " ".join(statement.split())
    if not statement or NOT_A_MEMBER.match(statement):
        return []
    head = re.split(r"\s=\s|=(?!=)", statement)[0]
    if "(" in head and not re.search(r"\w\s*\{", head):
        return []  # A function, or an operator.
    names = []
    for i, part in enumerate(split_top_level(statement)):
        part = re.split(r"\s=|\{", part)[0].strip()
        found = re.search(r"([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*(:\s*\d+)?$", part)
        # The first declarator needs a type before its name.
        if found and (i > 0 or len(part.split()) > 1 or re.search(r"[*&>]", part)):
            names.append(found.group(1))
    return names


def members(text):
    """(offset, access, name) of each data member of the classes in a blanked source, and the classes' spans."""
    found, bodies = [], []
    stack = []  # One entry per open brace: [kind, access] for a class body, None for anything else.
    pending = None
    start = 0
    for m in TOKEN.finditer(text):
        token = m.group(0)
        if m.group(1):
            rest = text[m.end() :]
            ends = [i for i in (rest.find("{"), rest.find(";"), rest.find("(")) if i >= 0]
            if ends and rest[min(ends)] == "{":
                pending = m.group(1)
        elif m.group(2):
            if stack and stack[-1] and stack[-1][0] != "enum":
                stack[-1][1] = m.group(2)
            start = m.end()
        elif token == "{":
            stack.append([pending, "private" if pending == "class" else "public", m.start()] if pending else None)
            pending = None
            start = m.end()
        elif token == "}":
            if stack and (body := stack.pop()):
                bodies.append(range(body[2], m.end()))
            start = m.end()
        else:
            pending = None
            if stack and stack[-1] and stack[-1][0] in ("class", "struct"):
                for name in declared_names(text[start : m.start()]):
                    found.append((m.start(), stack[-1][1], name))
            start = m.end()
    return found, bodies


def in_game(path):
    return any(path.resolve().is_relative_to(ROOT / "src" / folder) for folder in GAMES)


def problems_in(path, shown):
    return check(path.read_text(errors="replace"), shown, header=path.suffix == ".h", members_free=in_game(path))


def check(source, shown, header=True, members_free=False):
    """One line for each broken name in the text of one source."""
    text = blank(source)
    found = []

    def line_of(offset):
        return text.count("\n", 0, offset) + 1

    named, bodies = members(text)
    for offset, access, name in named:
        if members_free or CONSTANT.fullmatch(name):
            continue
        if access == "public" and not PUBLIC.fullmatch(name):
            found.append(f"{shown}:{line_of(offset)}: the public member {name} is not camelCase")
        elif access != "public" and not PRIVATE.fullmatch(name):
            found.append(f"{shown}:{line_of(offset)}: the {access} member {name} is not camelCase with a trailing _")
    if header:
        for m in MAKER.finditer(text):
            if any(m.start() in body for body in bodies):
                continue  # A member, which the rule does not ask about.
            if not MAKER_NAME.fullmatch(m.group(1)):
                found.append(f"{shown}:{line_of(m.start(1))}: {m.group(1)} makes a node, so is named Add...")
    return found


def run(root, targets=()):
    found = []
    for path, shown in source_files(root, targets, skipped=OLDER):
        found += problems_in(path, shown)
    return found


def main():
    found = run(ROOT, sys.argv[1:])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
