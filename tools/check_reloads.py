#!/usr/bin/env python3
"""Fails on a scene reload written out by hand: a load of the active scene's own name or build index.

`scenes::Reload()` is the one way to start the active scene over. Caught, over as many lines as it takes:
  - `scenes::Load(scenes::Active().name())`, or `.buildIndex()`;
  - the same through a variable that holds the active scene, its name or its index, whether a local, a member
    or a lambda's capture: `Scene& scene = scenes::Active(); ... scenes::Load(scene.name());`. A variable that is
    given another value too, or changed in place, may hold some other scene, and passes.
A load of the next index (`buildIndex() + 1`) or of a scene named outright is no reload and passes. The engine's
own `scenes::Reload()` is made of such a load, and is the one place that may hold it.

Usage: tools/check_reloads.py [FILE_OR_FOLDER...]   (default: src)
Prints one line per hand-written reload and exits 1 if there was any.
"""

import re
import sys
from pathlib import Path

from check_lifetimes import IDENT, blank, innermost, parse_blocks
from source_files import source_files

ROOT = Path(__file__).resolve().parents[1]

ACTIVE = r"(?:(?:::)?kk::)?(?:scenes::)?Active\s*\(\s*\)"
# A load by name or by index that is not a member of some other class: `scenes::Load(`, or `Load(` inside
# the engine's own namespace.
LOAD = re.compile(r"(?<![\w.>:])(?:(?:::)?(?:kk::)?scenes::)?Load\s*\(")
# What a load's argument may be wrapped in without changing which scene it names.
WRAPPER = re.compile(r"^(?:std::move|std::string(?:_view)?|static_cast\s*<[^>]*>)\s*\((.*)\)$", re.S)
# A variable given a value: `NAME = ...`, `NAME{...}` or `NAME(...)`, as a declaration, an assignment or a capture.
BINDING = re.compile(r"(?<![\w.>])(" + IDENT + r")\s*(?:=(?!=)|\{|\()")
# A variable changed in place: `index += 1`, `++index`, `index--`.
CHANGED = re.compile(r"(?<![\w.>])(" + IDENT + r")\s*(?:[-+*/%|&^]=|\+\+|--)")
BUMPED = re.compile(r"(?:\+\+|--)\s*(" + IDENT + r")\b")


def closing(code, opening):
    """The offset of the bracket that closes the one at `opening`."""
    depth = 0
    for i in range(opening, len(code)):
        if code[i] in "([{":
            depth += 1
        elif code[i] in ")]}":
            depth -= 1
            if depth == 0:
                return i
    return len(code)


def unwrapped(argument):
    argument = " ".join(argument.split())
    while (m := WRAPPER.match(argument)) and closing(argument, m.start(1) - 1) == len(argument) - 1:
        argument = m.group(1).strip()
    return argument


def names_active(expression, scenes, identities):
    """Whether an expression gives the active scene's name or index, directly or through known variables."""
    expression = unwrapped(expression)
    if expression in identities:
        return True
    m = re.fullmatch(r"(.+?)\s*(?:\.|->)\s*(?:name|buildIndex)\s*\(\s*\)", expression)
    if not m:
        return False
    holder = m.group(1).strip().lstrip("*").strip()
    return re.fullmatch(ACTIVE, holder) is not None or holder in scenes


def value_of(code, m):
    """The text that a binding gives its variable: up to the `;`, `,` or bracket that ends it."""
    start = m.end()
    if code[m.end() - 1] in "({":
        return code[start : closing(code, m.end() - 1)]
    depth, i = 0, start
    while i < len(code):
        if code[i] in "([{":
            depth += 1
        elif code[i] in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif code[i] in ";," and depth == 0:
            break
        i += 1
    return code[start:i]


def function_of(root, offset):
    block = innermost(root, offset)
    return block.function() or root


def bindings(code, root):
    """(name, scope, value) for each variable given a value. A declaration in a function lives in that function;
    anything else (a member, an assignment, a capture) is taken to live in the whole file."""
    found = []
    for m in BINDING.finditer(code):
        if m.group(1) in ("if", "for", "while", "switch", "return", "sizeof", "decltype", "operator"):
            continue
        before = code[code.rfind("\n", 0, m.start()) + 1 : m.start()].rstrip()
        declared = re.search(r"[\w>&*]$", before) and not re.search(r"\b(return|co_return|co_await)$", before)
        scope = function_of(root, m.start()) if declared else root
        found.append((m.group(1), scope, value_of(code, m)))
    return found


def known(given, changed, root, scope_of_use):
    """The names that hold the active scene, and those that hold its name or index, where a load stands. A name
    that is also given another value, or changed in place, is not known to hold either."""
    visible = [(name, value) for name, scope, value in given if scope is root or scope is scope_of_use]
    scenes, identities = set(), set()
    grew = True
    while grew:
        grew = False
        for name, value in visible:
            value = unwrapped(value)
            if name not in scenes and (re.fullmatch(ACTIVE, value) or value in scenes):
                scenes.add(name)
                grew = True
            elif name not in identities and names_active(value, scenes, identities):
                identities.add(name)
                grew = True

    def of_active(value):
        value = unwrapped(value)
        return re.fullmatch(ACTIVE, value) or value in scenes or names_active(value, scenes, identities)

    mixed = {name for name, value in visible if name in scenes | identities and not of_active(value)}
    return scenes - mixed - changed, identities - mixed - changed


def is_engines_reload(code, root, offset):
    """Whether `offset` lies in the engine's definition of scenes::Reload()."""
    function = function_of(root, offset)
    if function is root or not re.search(r"\bReload\s*\(\s*\)\s*$", function.header):
        return False
    if re.search(r"\bscenes::Reload\s*\(", function.header):
        return True
    block = function.parent
    while block is not None:
        if block.kind == "namespace" and re.search(r"\bscenes\s*$", block.header.strip()):
            return True
        block = block.parent
    return False


def check(source, shown):
    """One line for each hand-written reload in the text of one source."""
    if not re.search(r"\bLoad\s*\(", source):
        return []  # Most files load nothing, and are passed without being read closely.
    code = blank(source)
    root = parse_blocks(code)
    found = []
    given = None
    for m in LOAD.finditer(code):
        opening = m.end() - 1
        argument = code[opening + 1 : closing(code, opening)]
        if given is None:
            given = bindings(code, root)
            changed = set(CHANGED.findall(code)) - {""} | set(BUMPED.findall(code))
        scenes, identities = known(given, changed, root, function_of(root, m.start()))
        if names_active(argument, scenes, identities) and not is_engines_reload(code, root, m.start()):
            line = code.count("\n", 0, m.start()) + 1
            found.append(f"{shown}:{line}: a load of the active scene by hand; call scenes::Reload()")
    return found


def run(root, targets=()):
    found = []
    for path, shown in source_files(root, targets):
        found += check(path.read_text(errors="replace"), shown)
    return found


def main():
    found = run(ROOT, sys.argv[1:])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
