#!/usr/bin/env python3
"""Fails on a public function of the engine that nothing calls: API that nobody uses is API that nobody tests.

A function or method declared public in a header of src/engine (its detail/ folders and the backends that wrap
Box2D, Bullet and GL are internal) must be called, or taken as a pointer, somewhere in src/, tests/, bench/ or
the tools' sources, outside its own definition. The search goes by name, so one caller of any function of that
name is enough. Let through by rule, since they are called without their name being written:
  - constructors, destructors and operators;
  - virtual functions and their overrides: the engine calls them through the base, `OnCreate` and `OnFrame`
    among them;
  - what the language calls by itself: `begin`, `end` and the like.

Usage: tools/check_callers.py [ROOT]   (default: this checkout)
Prints one line per function that nothing calls and exits 1 if there was any.
"""

import re
import sys
from pathlib import Path

from check_layers import internals_of
from check_lifetimes import blank, parse_blocks

ROOT = Path(__file__).resolve().parents[1]
CALLERS = ["src", "tests", "bench", "tools"]

# Names that the language and the standard library call on their own: a range-for, a span made from a container,
# a structured binding, std::swap, the hash of a container, a coroutine.
IMPLICIT = {
    "begin", "end", "cbegin", "cend", "rbegin", "rend", "size", "data", "get", "swap", "hash",
    "get_return_object", "initial_suspend", "final_suspend", "return_void", "return_value", "yield_value",
    "unhandled_exception", "await_ready", "await_suspend", "await_resume", "await_transform",
}
KEYWORDS = {
    "alignas", "alignof", "auto", "bool", "char", "decltype", "double", "float", "int", "long", "noexcept",
    "requires", "return", "short", "signed", "sizeof", "static_assert", "unsigned", "void", "while", "if", "for",
    "switch", "catch", "operator",
}
SPECIFIERS = {"explicit", "inline", "constexpr", "consteval", "static", "friend", "extern", "virtual"}
NOT_A_FUNCTION = re.compile(r"^(?:using|typedef|friend|static_assert|namespace|enum|class|struct|union|concept)\b")
LABEL = re.compile(r"\b(public|private|protected)\s*:(?!:)")
NAME_AND_PARAMETERS = re.compile(r"(~?\s*[A-Za-z_]\w*(?:\s*::\s*~?\s*[A-Za-z_]\w*)*)\s*$")
# A call `Name(`, `Name<...>(`, a pointer to a function or member `&Type::Name`, or a function of a namespace
# taken as a value, `tween::MoveZ` (a namespace is lowercase, so `Weight::Bold` is no use of `Bold()`).
USE = re.compile(
    r"\b([A-Za-z_]\w*)\s*(?:<[^<>;{}()]*(?:<[^<>;{}()]*>[^<>;{}()]*)*>\s*)?\("
    r"|&\s*(?:[A-Za-z_]\w*\s*(?:<[^<>;{}()]*>)?\s*::\s*)*([A-Za-z_]\w*)\b"
    r"|(?<![\w:])(?:[a-z][a-z0-9_]*::)+([A-Za-z_]\w*)\b"
)
DEFINE = re.compile(r"^[ \t]*#[ \t]*define\b(?:.*\\\n)*.*", re.M)


def top_level(text, wanted):
    """The offset of the first `wanted` character outside brackets, or -1."""
    depth = 0
    for i, c in enumerate(text):
        if c in "([{<":
            if c == wanted and depth == 0:
                return i
            depth += 1
        elif c in ")]}>" and depth > 0:
            depth -= 1
        elif c == wanted and depth == 0:
            return i
    return -1


def without_templates(text):
    """The text with its `template <...>` heads and attributes blanked, keeping every offset."""
    out, i = list(text), 0
    while m := re.compile(r"\s*template\s*<").match(text, i):
        depth, j = 0, m.end() - 1
        for j in range(m.end() - 1, len(text)):
            depth += {"<": 1, ">": -1}.get(text[j], 0)
            if depth == 0:
                break
        out[i : j + 1] = " " * (j + 1 - i)
        i = j + 1
    for m in re.finditer(r"\[\[[^\]]*\]\]", text):
        out[m.start() : m.end()] = " " * (m.end() - m.start())
    return "".join(out)


def declared(text, owner=None):
    """The name that a declaration or a definition's head declares as a function, with its offset in `text`,
    or None for anything else and for what the rules let through. `owner` is the class it stands in."""
    if "(" not in text:
        return None
    head = without_templates(text)
    if not head.strip() or NOT_A_FUNCTION.match(head.strip()):
        return None
    equals = top_level(head, "=")
    if equals >= 0:
        head = head[:equals]
    opening = top_level(head, "(")
    if opening < 0:
        return None
    m = NAME_AND_PARAMETERS.search(head[:opening])
    if not m:
        return None
    parts = re.sub(r"\s+", "", m.group(1)).split("::")
    name = parts[-1]
    if name in KEYWORDS or name.startswith("~") or re.search(r"\boperator\b", head[:opening]):
        return None
    if name == owner or (len(parts) > 1 and parts[-2] == name):
        return None  # A constructor.
    if re.search(r"[(),]|(?<!:):(?!:)", head[: m.start()]):
        return None  # The tail of a head that a brace cut short, as of a constructor's list of members.
    before = head[: m.start()].split()
    if not [word for word in before if word not in SPECIFIERS]:
        return None  # No type before the name: a constructor, or a macro.
    if "virtual" in before or "friend" in before:
        return None
    if re.search(r"\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override|final)\b", head[opening:] + " "):
        return None
    return name, m.start(1) + m.group(1).rfind(name)


def pieces(code, block):
    """(text, offset, child) for each statement directly in a block, and each child block's head."""
    pos = block.start + 1
    for child in block.children:
        for statement in re.finditer(r"[^;]+", code[pos : child.header_start]):
            yield statement.group(0), pos + statement.start(), None
        yield code[child.header_start : child.start], child.header_start, child
        pos = child.end + 1
    for statement in re.finditer(r"[^;]+", code[pos : block.end if block.end >= 0 else len(code)]):
        yield statement.group(0), pos + statement.start(), None


def class_name(header):
    m = re.search(r"\b(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)", header)
    return (m.group(1), m.group(2)) if m else (None, None)


def declarations(code, block, public=True, owner=None, into=None, definitions=None):
    """Fills `into` with (name, offset) of the public functions declared in a block, and `definitions` with
    (name, offset of the name, body) of every declaration and definition in it, public or not."""
    into = [] if into is None else into
    definitions = [] if definitions is None else definitions
    kind, _ = class_name(block.header) if block.kind == "class" else (None, None)
    access = "private" if kind == "class" else "public"
    for text, at, child in pieces(code, block):
        labels = list(LABEL.finditer(text))
        if labels and block.kind == "class":
            access = labels[-1].group(1)
            text, at = text[labels[-1].end() :], at + labels[-1].end()
        shown = public and access == "public"
        if child is not None and child.kind in ("namespace", "class"):
            if re.search(r"\benum\b", child.header):
                continue
            inner_public = shown and not re.search(r"\bnamespace\s*(detail\b|$)", child.header.strip())
            declarations(code, child, inner_public, class_name(child.header)[1], into, definitions)
            continue
        if child is not None and child.kind != "function":
            continue
        found = declared(text, owner)
        if not found:
            continue
        name, offset = found
        definitions.append((name, at + offset, child))
        if shown:
            into.append((name, at + offset))
    return into, definitions


class Source:
    def __init__(self, path, text):
        self.path = path
        self.code = blank(text)
        self.root = parse_blocks(self.code)
        self.public, self.definitions = declarations(self.code, self.root)
        self.macros = "\n".join(m.group(0) for m in DEFINE.finditer(text))

    def uses(self):
        """The names that this source calls or points at, outside their own declarations and definitions."""
        skipped = {offset for _, offset, _ in self.definitions}
        bodies = {}
        for name, _, child in self.definitions:
            if child is not None:
                bodies.setdefault(name, []).append((child.start, child.end))
        names = set()
        for text, own in ((self.code, True), (self.macros, False)):
            for m in USE.finditer(text):
                group = next(g for g in (1, 2, 3) if m.group(g))
                name, at = m.group(group), m.start(group)
                if own and (at in skipped or any(a < at < b for a, b in bodies.get(name, ()))):
                    continue
                names.add(name)
        return names


def public_header(path, root=ROOT):
    relative = path.relative_to(root / "src").as_posix()
    return path.suffix == ".h" and internals_of(relative) is None


def run(root=ROOT):
    sources = []
    for folder in CALLERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".h", ".cpp") and path.is_file():
                sources.append(Source(path, path.read_text(errors="replace")))
    used = set()
    for source in sources:
        used |= source.uses()
    found = []
    engine = root / "src" / "engine"
    for source in sources:
        if not source.path.is_relative_to(engine) or not public_header(source.path, root):
            continue
        for name, offset in source.public:
            if name not in used and name not in IMPLICIT:
                line = source.code.count("\n", 0, offset) + 1
                where = source.path.relative_to(root)
                found.append(f"{where}:{line}: nothing calls {name}; give it a caller or take it out")
    return found


def main():
    found = run(Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else ROOT)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
