#!/usr/bin/env python3
"""Finds code that may outlive what it points at, which the compiler lets through.

  - a reference or pointer to a scene object held across a co_await: the object may be gone by then; a
    coroutine's own class's members that are plain pointers to objects count too;
  - a routine started on one object whose lambda captures another, which does not end with it;
  - an Event listener whose lambda captures by reference anything but its owner;
  (in both, a plain pointer to an object captured by value holds the object as a reference would);
  - a plain static that keeps a value from one run of the app into the next (use PerRun, or a Ref).

Usage: tools/check_lifetimes.py [FILE_OR_FOLDER...]   (default: src)
A line that breaks a rule on purpose says why with `// lifetime: REASON`, on that line or the one above.
"""

import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
MARK = re.compile(r"//\s*lifetime:\s*\S")
IDENT = r"[A-Za-z_]\w*"

# The engine's roots of everything a Ref can point at; classes that derive from them are found in the sources.
OBJECT_ROOTS = {"Object", "Node", "Component", "Scene"}

CONTROL = {"if", "for", "while", "switch", "catch", "do", "else", "try"}
LOOPS = {"for", "while", "do"}


SPECIAL = re.compile(r"[/\"'R#]")


def blank(text):
    """Blanks comments and the insides of literals, keeping every offset and line break."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out[i:j] = " " * (j - i)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out[i:j] = [ch if ch == "\n" else " " for ch in text[i:j]]
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i)
            delimiter = text[i + 2 : open_paren]
            j = text.find(")" + delimiter + '"', open_paren)
            j = n if j < 0 else j + len(delimiter) + 2
            out[i + 2 : j - 1] = [ch if ch == "\n" else " " for ch in text[i + 2 : j - 1]]
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # A digit separator, as in 1'000.
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out[i + 1 : j] = " " * (j - i - 1)
            i = j + 1
        elif c == "#" and text[text.rfind("\n", 0, i) + 1 : i].strip() == "":
            j = i
            while True:  # a directive, with its continued lines
                j = text.find("\n", j)
                j = n if j < 0 else j
                if j == n or text[j - 1] != "\\":
                    break
                j += 1
            out[i:j] = [ch if ch == "\n" else " " for ch in text[i:j]]
            i = j
        else:
            found = SPECIAL.search(text, i + 1)  # Nothing but these starts a comment, a literal or a directive.
            i = found.start() if found else n
    return "".join(out)


@dataclass
class Block:
    kind: str  # namespace, class, function, lambda, control, loop, init, plain
    start: int  # offset of "{"
    end: int = -1  # offset of "}"
    header: str = ""
    header_start: int = 0
    parent: "Block | None" = None
    children: list = field(default_factory=list)

    def function(self):
        block = self
        while block and block.kind not in ("function", "lambda"):
            block = block.parent
        return block

    def contains(self, offset):
        return self.start < offset < self.end


def matching_open(text, close):
    depth = 0
    for i in range(close, -1, -1):
        if text[i] in ")]>" and not (text[i] == ">" and text[i - 1] == "-"):
            depth += 1
        elif text[i] in "([<":
            depth -= 1
            if depth == 0:
                return i
    return -1


def classify(header):
    h = header.strip()
    if re.match(r"^(inline\s+)?namespace\b", h) or h.startswith('extern "') or h == "extern":
        return "namespace"
    if re.search(r"(^|[\s>])(class|struct|union|enum)\b[^()=]*$", h):
        return "class"
    trailing = re.search(r"\)(\s*\b(const|noexcept|override|final|mutable|constexpr))*\s*->\s*[\w:<>,\s*&]+$", h)
    if trailing:  # a trailing return type: of a lambda or a function
        h = h[: trailing.start() + 1]
    if re.search(r"(=|\breturn|,|\(|\[)\s*$", h) or re.search(r"\b" + IDENT + r"\s*$", h) and not re.search(
        r"\b(else|do|try|const|noexcept|override|final|mutable)\s*$", h
    ):
        return "lambda" if h.endswith("]") else "init"
    stripped = re.sub(r"\s*->\s*[\w:<>,\s*&]+$", "", h)
    stripped = re.sub(r"(\s*\b(const|noexcept|override|final|mutable))+\s*$", "", stripped)
    if stripped.endswith("]"):
        return "lambda"
    if re.search(r"\b(else|do|try)$", stripped):
        return "loop" if stripped.endswith("do") else "control"
    if stripped.endswith(")"):
        opening = matching_open(stripped, len(stripped) - 1)
        before = stripped[:opening].rstrip()
        if before.endswith("]") or before.endswith("mutable"):
            return "lambda"
        word = re.search(IDENT + r"$", before)
        if word and word.group() in CONTROL:
            return "loop" if word.group() in LOOPS else "control"
        return "function"
    return "plain"


def parse_blocks(code):
    root = Block("namespace", -1, len(code))
    stack = [root]
    boundary = 0  # where the text that heads the next block starts
    for brace in re.finditer(r"[{};]", code):
        i, c = brace.start(), brace.group()
        if c == "{":
            header = code[boundary:i]
            kind = classify(header)
            block = Block(kind, i, header=header, header_start=boundary, parent=stack[-1])
            stack[-1].children.append(block)
            stack.append(block)
            boundary = i + 1
        elif c == "}":
            if len(stack) > 1:
                stack.pop().end = i
            boundary = i + 1
        elif c == ";":
            boundary = i + 1
    return root


def walk(block):
    yield block
    for child in block.children:
        yield from walk(child)


def innermost(root, offset):
    block = root
    while True:
        for child in block.children:
            if child.contains(offset):
                block = child
                break
        else:
            return block


class Source:
    def __init__(self, path, text):
        self.path = path
        self.text = text
        self.code = blank(text)
        self.lines = text.split("\n")
        self.root = parse_blocks(self.code)

    def line(self, offset):
        return self.code.count("\n", 0, offset) + 1

    def excused(self, offset):
        number = self.line(offset)
        return any(MARK.search(self.lines[k - 1]) for k in (number, number - 1) if 0 < k <= len(self.lines))


def object_types(sources):
    """Every class name that derives, directly or not, from one of the engine's object roots."""
    bases = {}
    pattern = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(" + IDENT + r")\s*(?:final\s*)?:([^{;]*)\{")
    for source in sources:
        for match in pattern.finditer(source.code):
            names = re.findall(r"(?:public|protected|private)?\s*(?:[\w:]+::)?(" + IDENT + r")\s*(?:<[^>]*>)?", match.group(2))
            bases.setdefault(match.group(1), set()).update(names)
    known = set(OBJECT_ROOTS)
    grew = True
    while grew:
        grew = False
        for name, parents in bases.items():
            if name not in known and parents & known:
                known.add(name)
                grew = True
    return known


@dataclass
class Finding:
    path: Path
    line: int
    rule: str
    text: str

    def __str__(self):
        try:
            where = self.path.relative_to(ROOT)
        except ValueError:
            where = self.path
        return f"{where}:{self.line}: {self.rule}: {self.text}"


def report(findings, source, offset, rule, text):
    if not source.excused(offset):
        findings.append(Finding(source.path, source.line(offset), rule, text))


# A reference or pointer to a scene object held across a co_await.


def awaits_of(source, function):
    return [
        m.start()
        for m in re.finditer(r"\bco_await\b", source.code[function.start : function.end])
        if innermost(function, function.start + m.start()).function() is function
        for _ in [0]
    ]


def held_names(source, function, types):
    """Yields (name, declared at, scope) for each reference or pointer to an object that `function` holds."""
    code = source.code
    type_pattern = r"(?:const\s+)?(?:[\w:]+::)?(" + IDENT + r")"
    # The parameters of a coroutine live as long as it does.
    header = function.header
    opening = header.rfind("(") if function.kind == "function" else header.rfind("(")
    if opening >= 0:
        params = header[opening:]
        for m in re.finditer(type_pattern + r"\s*[&*]\s*(" + IDENT + r")\s*[,)=]", params):
            if m.group(1) in types:
                yield m.group(2), function.header_start + opening + m.start(), function
    body = code[function.start : function.end]
    declaration = re.compile(
        r"(?:^|[;{}(]\s*)(?:auto|" + type_pattern + r")\s*([&*])\s*(" + IDENT + r")\s*(=|:(?!:)|\{)", re.M
    )
    for m in declaration.finditer(body):
        at = function.start + m.start(3)
        if innermost(function, at).function() is not function:
            continue
        typename, name = m.group(1), m.group(3)
        if typename is not None and typename not in types:
            continue
        if typename is None and not refers_to_object(code, function.start + m.end(), types):
            continue
        scope = innermost(function, at)
        if m.group(4) == ":":  # a range-for: it lives for the loop's body
            scope = loop_body(code, scope, at)
        yield name, at, scope


def loop_body(code, block, at):
    """The body of the range-for whose variable is declared at `at`: a block, or one statement."""
    depth, i = 1, at
    while i < len(code) and depth:
        depth += {"(": 1, ")": -1}.get(code[i], 0)
        i += 1
    body = next((b for b in block.children if b.start >= i), None)
    if body and not code[i : body.start].strip():
        return body
    end = code.find(";", i)
    return Block("plain", at, end if end >= 0 else len(code), parent=block)


def refers_to_object(code, at, types):
    """Whether the initialiser of an `auto&` or `auto*` that starts at `at` gives an object."""
    end = code.find(";", at)
    end = len(code) if end < 0 else end
    init = code[at:end]
    if re.search(r"\.(With|Ensure|Add|AddComponent)\s*[<(]|\bnode\(\)|\bGet\w*\s*<|\bFind\w*\s*\(|\*\s*\w+\s*(->|\.|$)", init):
        return True
    return any(re.search(r"\b" + t + r"\b", init) for t in types if t not in OBJECT_ROOTS)


POINTER = r"(?:const\s+)?(?:[\w:]+::)?(" + IDENT + r")\s*\*\s*(?:const\s+)?(" + IDENT + r")"


def pointer_members(sources, types):
    """For each class, the names of its members that are plain pointers to objects."""
    members = {}
    for source in sources:
        for block in walk(source.root):
            if block.kind != "class":
                continue
            m = re.search(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(" + IDENT + r")", block.header)
            if not m:
                continue
            for text, _ in statements(source, block):
                d = re.sub(r"^\s*((public|private|protected)\s*:\s*)+", "", text).strip()
                found = re.match(r"^(?:mutable\s+)?" + POINTER + r"\s*(?:=[^;]*|\{[^;]*\})?$", d)
                if found and found.group(1) in types:
                    members.setdefault(m.group(1), set()).add(found.group(2))
    return members


def class_of(block):
    """The class whose method `block` is, or lies in: from `Owner::Name(` or the class around it."""
    while block is not None:
        if block.kind == "class":
            m = re.search(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(" + IDENT + r")", block.header)
            return m.group(1) if m else None
        if block.kind == "function":
            m = re.search(r"(" + IDENT + r")\s*::\s*~?" + IDENT + r"\s*\([^()]*(?:\([^()]*\)[^()]*)*\)[^()]*$",
                          block.header)
            if m:
                return m.group(1)
        block = block.parent
    return None


def held_members(function, members):
    """Yields (name, declared at, scope) for each member of the coroutine's class that is a plain pointer to an
    object: it lives as long as the coroutine, whose object is the one thing that a routine may hold."""
    for name in sorted(members.get(class_of(function), ())):
        yield name, function.start, function


def check_awaits(source, types, findings, members=None):
    for function in walk(source.root):
        if function.kind not in ("function", "lambda"):
            continue
        awaits = [function.start + a for a in awaits_of(source, function)]
        if not awaits:
            continue
        held = list(held_names(source, function, types)) + list(held_members(function, members or {}))
        for name, at, scope in held:
            for wait in awaits:
                if not (wait > at and scope.start <= wait < scope.end):
                    continue
                regions = [(wait, scope.end)]
                loop = innermost(function, wait)
                while loop is not scope and loop is not None:
                    if loop.kind == "loop" and loop.start > at:
                        regions.append((loop.start, loop.end))
                    loop = loop.parent
                use = re.compile(r"(?<![\w.>:])" + re.escape(name) + r"\b")
                used = next((u for a, b in regions if (u := use.search(source.code, a, b))), None)
                if used:
                    # A member is reported where it is used, as it is declared elsewhere.
                    where = used.start() if at == function.start else at
                    report(findings, source, where, "held across co_await",
                           f"`{name}` refers to a scene object and is used after a co_await; keep a Ref")
                    break


# A routine started on one object whose lambda captures another.

START = re.compile(
    r"(?:(" + IDENT + r"(?:\s*(?:\.|->)\s*" + IDENT + r"(?:\(\))?)*)\s*(?:\.|->)\s*|(?<![\w.>]))Start\s*\(\s*\["
)


def captures_at(code, bracket):
    close = code.find("]", bracket)
    return [c.strip() for c in code[bracket + 1 : close].split(",") if c.strip()]


def by_reference(capture, pointers=()):
    """Whether a lambda capture reaches an object without a Ref: this, &name, & or =, name = this or &name, or a
    plain pointer to an object, copied or not."""
    if capture in ("this", "&", "="):
        return capture
    if capture.startswith("&"):
        return capture[1:].split("=")[0].strip()
    m = re.match(r"(" + IDENT + r")\s*=\s*(this\b|&)", capture)
    if m:
        return m.group(1)
    m = re.fullmatch(r"(" + IDENT + r")(?:\s*=\s*(" + IDENT + r"))?", capture)
    if m and (m.group(2) or m.group(1)) in pointers:
        return m.group(1)
    return None


def pointers_at(source, offset, types, members):
    """The names that stand for plain pointers to objects where a lambda's captures are: locals and parameters
    of the functions around it, and members of its class."""
    names = set()
    block = innermost(source.root, offset)
    function = block.function()
    while function is not None:
        head = source.code[function.header_start : function.start]
        body = source.code[function.start : min(offset, function.end)]
        for m in re.finditer(r"(?:^|[;{}(,]\s*)(?:" + POINTER + r"|auto\s*\*\s*(" + IDENT + r"))\s*[=;,){]",
                             head + ";" + body, re.M):
            if m.group(3) or m.group(1) in types:
                names.add(m.group(3) or m.group(2))
        function = function.parent.function() if function.parent else None
    return names | members.get(class_of(block), set())


def check_starts(source, findings, types=frozenset(), members=None):
    code = source.code
    for m in START.finditer(code):
        receiver = m.group(1) or "this"
        bracket = m.end() - 1
        pointers = pointers_at(source, bracket, types, members or {})
        # A routine of this object may capture this; nothing else by reference.
        held = [c for c in captures_at(code, bracket)
                if by_reference(c, pointers) and not (c == "this" and receiver == "this")]
        if held:
            report(findings, source, m.start(), "routine captures another object",
                   f"a routine started on `{receiver}` captures {', '.join(held)}; capture Refs")


# An Event listener whose lambda captures by reference anything but its owner.

ADD = re.compile(r"(?:\.|->)\s*Add\s*\(")


def check_listeners(source, findings, types=frozenset(), members=None):
    code = source.code
    for m in ADD.finditer(code):
        depth, i = 0, m.end()
        while i < len(code):
            if code[i] in "([{<" and not (code[i] == "<" and code[i - 1] == " "):
                depth += 1
            elif code[i] in ")]}>" and not (code[i] == ">" and code[i - 1] in "- "):
                if depth == 0:
                    break
                depth -= 1
            elif code[i] == "," and depth == 0:
                break
            i += 1
        if i >= len(code) or code[i] != ",":
            continue
        rest = code[i + 1 :].lstrip()
        if not rest.startswith("["):
            continue
        owner = code[m.end() : i].strip()
        owner_name = owner.lstrip("*& ").strip()
        bracket = i + 1 + (len(code[i + 1 :]) - len(rest))
        held = []
        pointers = pointers_at(source, bracket, types, members or {})
        for capture in captures_at(code, bracket):
            name = by_reference(capture, pointers)
            if not name:
                continue
            if name == "this" and owner in ("*this", "this"):
                continue
            if name == owner_name and not capture.startswith(name):
                continue
            held.append(capture)
        if held:
            report(findings, source, m.start(), "listener captures another object",
                   f"a listener owned by `{owner}` captures {', '.join(held)}; capture Refs or make it the owner")


# A plain static that keeps a value from one run of the app into the next.


def statements(source, block):
    """The declarations directly in a namespace, class or function block: (text, offset) up to each ';'."""
    code = source.code
    start = block.start + 1
    pos = start
    end = block.end
    for child in block.children:
        if child.kind in ("init", "lambda"):
            continue
        yield from split(code, pos, child.header_start)
        pos = child.end + 1
    yield from split(code, pos, end)


def split(code, start, end):
    chunk_start = start
    for m in re.finditer(";", code[start:end]):
        yield code[chunk_start : start + m.start()], chunk_start
        chunk_start = start + m.end()


SKIP = re.compile(
    r"^\s*(?:template\b|using\b|typedef\b|friend\b|static_assert\b|namespace\b|extern\b|return\b|"
    r"(?:public|private|protected)\s*:|(?:class|struct|enum|union)\s+\w+\s*$)"
)


def is_per_run_free(declaration):
    """Whether a static declaration keeps nothing that a run of the app changes."""
    d = re.sub(r"\s+", " ", declaration).strip()
    head = d.split("=")[0]
    if re.search(r"\b(constexpr|constinit\s+const|consteval)\b", head):
        return True
    if re.match(r"^(?:static |inline |thread_local )*const\b", head) or re.search(r"\bconst\s+" + IDENT + r"\s*(\[.*\])?$", head):
        return True
    if re.search(r"\bconst\s*$", head.split("*")[-1]) or re.search(r"\* const \w+", head):
        return True
    if re.search(r"&\s*[\w:]+\s*$", head):  # a reference, as to PerRun storage
        return True
    if re.search(r"(^|[\s:])Ref<", head):  # a Ref tests false once the run that made its target ends
        return True
    return False


def check_statics(source, findings):
    for block in walk(source.root):
        if block.kind not in ("namespace", "class", "function", "lambda", "control", "loop", "plain"):
            continue
        inside_class = block.kind == "class"
        for text, at in statements(source, block):
            d = re.sub(r"^\s*((public|private|protected)\s*:\s*)+", "", text).strip()
            if not d or SKIP.match(d):
                continue
            offset = at + text.find(d[:20])
            if block.kind == "namespace":
                if not re.match(r"^(?:static\s+|inline\s+|thread_local\s+)*[\w:<>,\s*&]+?\s+[*&]?\s*[\w:]+\s*(?:\[[^\]]*\])?\s*(=|\{|$)", d):
                    continue
                if "(" in d.split("=")[0] and not re.search(r"\{|=", d):
                    continue  # a function's declaration
            else:
                if not re.match(r"^(?:inline\s+)?static\s+(?!_)", d) or d.startswith("static_assert"):
                    continue
                head = d.split("=")[0].split("{")[0]
                if "(" in head and not inside_class and "=" not in d:
                    continue
                if inside_class and "(" in head:
                    continue  # a static member function
            if is_per_run_free(d):
                continue
            name = re.search(r"(" + IDENT + r")\s*(?:\[[^\]]*\])?\s*(?:=.*|\{.*|\(.*)?$", d.split("=")[0].split("{")[0].strip() + " ")
            report(findings, source, offset, "plain static",
                   f"`{name.group(1) if name else d[:40]}` keeps its value from one run of the app to the next; "
                   "make it PerRun, a Ref, const, or say why with `// lifetime:`")


def sources_of(arguments):
    paths = []
    for argument in arguments or [ROOT / "src"]:
        path = Path(argument)
        paths += sorted(path.rglob("*")) if path.is_dir() else [path]
    return [Source(p, p.read_text()) for p in paths if p.suffix in (".h", ".cpp")]


def check(sources, types=None, members=None):
    types = types if types is not None else object_types(sources)
    members = members if members is not None else pointer_members(sources, types)
    findings = []
    for source in sources:
        check_awaits(source, types, findings, members)
        check_starts(source, findings, types, members)
        check_listeners(source, findings, types, members)
        check_statics(source, findings)
    return findings


def main(arguments):
    # Types and members are known from all of the sources, even when only some files are checked.
    sources = sources_of(arguments)
    everything = sources if not arguments else sources_of([ROOT / "src"]) + sources
    types = object_types(everything)
    findings = check(sources, types, pointer_members(everything, types))
    for finding in findings:
        print(finding)
    if findings:
        print(f"check_lifetimes: {len(findings)} finding(s); see the top of tools/check_lifetimes.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
