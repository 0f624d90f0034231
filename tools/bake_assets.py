#!/usr/bin/env python3
"""Bakes the art/, sounds/ and data/ of source folders into the app's asset folder.

    FOLDER/art/x.svg      -> OUT/FOLDER/x.png and x.meta
    FOLDER/sounds/x.sound -> OUT/FOLDER/x.wav
    FOLDER/data/x.json    -> OUT/FOLDER/x.json

docs/art.md and docs/sound.md describe the sources. A manifest in OUT remembers what each source
gave, so an unchanged tree costs one stat a file; a cache keyed by content is shared by checkouts.
"""

import argparse
import functools
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

TOOLS = Path(__file__).resolve().parent
SHARED_DEFS = TOOLS.parent / "src/kit/art/_defs.svg"
CACHE = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "knickknack"
MANIFEST = ".manifest.json"
MAX_PICTURE_SIDE = 4096
SVG = "{http://www.w3.org/2000/svg}"

ET.register_namespace("", SVG[1:-1])
ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")


class BakeError(Exception):
    """A fault in a source file, worded for its author."""


@dataclass
class Source:
    path: Path
    name: str  # "kit/buttons/round.svg"
    inputs: list[Path]  # Other files whose change makes the outputs stale.
    plan: Callable[["Source"], dict[str, Callable[[], bytes]]]  # Output name -> how to make it.

    @property
    def stem(self):
        return os.path.splitext(self.name)[0]


# --- Running tools ---


def run(command, text=""):
    try:
        result = subprocess.run(command, input=text.encode(), capture_output=True)
    except OSError as error:
        raise BakeError(f"cannot run {command[0]}: {error.strerror}") from None
    if result.returncode != 0:
        raise BakeError(result.stderr.decode(errors="replace").strip() or f"{command[0]} failed")
    return result.stdout


def write_whole(path, content):
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(dir=path.parent, delete=False) as file:
        file.write(content)
    os.chmod(file.name, 0o644)
    os.replace(file.name, path)


def run_cached(command, text, version):
    """The output of `command` fed with `text`; `version` stands for the program itself."""
    key = hashlib.sha256(repr((version, command[1:], text)).encode()).hexdigest()
    entry = CACHE / key[:2] / key[2:]
    if entry.is_file():
        return entry.read_bytes()
    content = run(command, text)
    try:
        write_whole(entry, content)
    except OSError:
        pass  # Baking works without a cache, only slower.
    return content


# --- Families ---


def family(text, stem):
    """Yields (asset name, text) for each row of the file's table, or the file itself if none."""
    table_line = re.compile(r"^[ \t]*\|(.*?)\|?[ \t]*$", re.M)
    rows = [[cell.strip() for cell in line.split("|")] for line in table_line.findall(text)]
    if not rows:
        yield stem, fill(text, {})
        return
    header, *rows = rows
    if header[0] != "name" or not rows:
        raise BakeError("a table needs 'name' as its first column, and at least one row")
    names = [row[0] for row in rows]
    for row in rows:
        if len(row) != len(header):
            raise BakeError(f"row '{row[0]}' has {len(row)} cells, the header {len(header)}")
        if not re.fullmatch(r"[\w-]+", row[0]) or names.count(row[0]) > 1:
            raise BakeError(f"'{row[0]}' cannot name a row: use one word, once")
        yield f"{stem}_{row[0]}", fill(table_line.sub("", text), dict(zip(header, row)))


def fill(text, values):
    def value(match):
        if match[1] not in values:
            raise BakeError(f"no table column for {match[0]}")
        return values[match[1]]

    return re.sub(r"\{\{\s*([\w-]+)\s*\}\}", value, text)


# --- Pictures ---


def parse_svg(text):
    try:
        root = ET.fromstring(text)
    except ET.ParseError as error:
        raise BakeError(str(error)) from None
    if root.tag != SVG + "svg":
        raise BakeError(f'the root must be <svg xmlns="{SVG[1:-1]}">')
    return root


def ids_in(element):
    return {child.get("id") for child in element.iter()} - {None}


def references_in(element):
    found = set()
    for child in element.iter():
        for key, value in [*child.items(), ("text", child.text or "")]:
            found.update(re.findall(r"url\(\s*['\"]?#([^'\")\s]+)", value))
            if key.endswith("href") and value.startswith("#"):
                found.add(value[1:])
    return found


@functools.cache
def definitions(path):
    """Maps each id of a _defs.svg to the top-level definition that holds it."""
    if not path.is_file():
        return {}
    try:
        root = parse_svg(path.read_text(encoding="utf-8"))
    except BakeError as error:
        raise BakeError(f"in {path}: {error}") from None
    tops = [top for child in root for top in (child if child.tag == SVG + "defs" else [child])]
    for top in tops:
        top.tail = None
    return {name: top for top in tops for name in ids_in(top)}


def add_definitions(root, files):
    """Appends the definitions that the drawing uses, so that others can change without a rebake."""
    available = {name: top for path in files for name, top in definitions(path).items()}
    defs = ET.SubElement(root, SVG + "defs")
    while missing := sorted(references_in(root) - ids_in(root)):
        if missing[0] not in available:
            raise BakeError(f"nothing has the id '{missing[0]}', here or in a _defs.svg")
        defs.append(available[missing[0]])


def numbers(root, attribute, counts, default=None):
    text = root.get(attribute)
    if text is None:
        return default
    try:
        values = [float(word.removesuffix("px")) for word in text.replace(",", " ").split()]
    except ValueError:
        values = []
    if len(values) not in counts:
        raise BakeError(f'{attribute}="{text}" should be {" or ".join(map(str, counts))} number(s)')
    return values


def describe(root):
    size = numbers(root, "width", [1], []) + numbers(root, "height", [1], [])
    if len(size) != 2:
        size = numbers(root, "viewBox", [4], [0] * 4)[2:]
    if min(size) <= 0:
        raise BakeError("the root needs a viewBox, or a width and a height")
    borders = numbers(root, "data-slice", [1, 2, 4], [0])
    return {
        "size": size,
        "pivot": numbers(root, "data-pivot", [2], [0.5, 0.5]),
        "slice": borders * (4 // len(borders)),
    }


@functools.cache
def rasterizer_version():
    return run(["rsvg-convert", "--version"])


def rasterize(svg, width, height):
    command = ["rsvg-convert", f"--width={width}", f"--height={height}"]
    return run_cached(command, svg, rasterizer_version())


def plan_pictures(source):
    outputs = {}
    for name, text in family(source.path.read_text(encoding="utf-8"), source.stem):
        root = parse_svg(text)
        add_definitions(root, source.inputs)
        meta = describe(root)
        (scale,) = numbers(root, "data-scale", [1], [1])
        pixels = [max(1, round(side * scale)) for side in meta["size"]]
        if max(pixels) > MAX_PICTURE_SIDE:
            raise BakeError(f"over {MAX_PICTURE_SIDE} pixels a side: lower data-scale")
        outputs[name + ".png"] = functools.partial(rasterize, ET.tostring(root, "unicode"), *pixels)
        outputs[name + ".meta"] = json.dumps(meta).encode
    return outputs


# --- Sounds and data ---


@functools.cache
def baker_sources():
    return sorted((TOOLS / "sound_baker").glob("*.[ch]*"))


@functools.cache
def baker_version():
    # The program's own bytes differ between checkouts; its sources do not.
    return hashlib.sha256(b"".join(path.read_bytes() for path in baker_sources())).digest()


def plan_sounds(baker, source):
    return {
        name + ".wav": functools.partial(run_cached, [baker], text, baker_version())
        for name, text in family(source.path.read_text(encoding="utf-8"), source.stem)
    }


def plan_data(source):
    return {source.name: source.path.read_bytes}


# --- The asset folder ---


def find_sources(folder, baker):
    kinds = [
        ("art", "*.svg", [SHARED_DEFS, folder / "art/_defs.svg"], plan_pictures),
        ("sounds", "*.sound", baker_sources(), functools.partial(plan_sounds, baker)),
        ("data", "*", [], plan_data),
    ]
    for subfolder, pattern, inputs, plan in kinds:
        base = folder / subfolder
        for path in sorted(base.rglob(pattern)):
            if path.name[0] not in "_." and path.is_file():
                yield Source(path, f"{folder.name}/{path.relative_to(base)}", inputs, plan)


@functools.cache
def file_stamp(path):
    try:
        status = os.stat(path)
    except FileNotFoundError:
        return "none"
    return f"{status.st_mtime_ns}:{status.st_size}"


def stamp(source):
    stamps = " ".join(map(file_stamp, [__file__, source.path, *source.inputs]))
    return hashlib.sha256(stamps.encode()).hexdigest()[:16]


def read_manifest(out):
    try:
        return json.loads((out / MANIFEST).read_text())
    except (OSError, ValueError):
        return {}


def is_fresh(source, entry, out):
    return (
        entry is not None
        and entry["stamp"] == stamp(source)
        and all(os.path.exists(f"{out}/{name}") for name in entry["outputs"])
    )


def bake(sources, out, manifest):
    """Bakes `sources` into `out` and records them in `manifest`. Returns the errors by source."""
    errors, jobs = {}, []
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        for source in sources:
            key = str(source.path)
            try:
                outputs = source.plan(source)
            except (BakeError, UnicodeError) as error:
                errors[key], outputs = error, {}
            manifest[key] = {"stamp": stamp(source), "outputs": list(outputs)}
            jobs += [(key, name, pool.submit(make)) for name, make in outputs.items()]
        for key, name, job in jobs:
            try:
                write_whole(out / name, job.result())
            except BakeError as error:
                errors[key] = error
    for key in errors:
        manifest[key]["stamp"] = None
    return errors


def owners_of_outputs(manifest, errors):
    owners = {}
    for key, entry in manifest.items():
        for name in entry["outputs"]:
            if owners.setdefault(name, key) != key:
                errors[key] = f"{name} is also made by {owners[name]}"
                entry["stamp"] = manifest[owners[name]]["stamp"] = None
    return owners


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, required=True, help="the asset folder")
    parser.add_argument("--sound-baker", default="bake_sound", help="the bake_sound program")
    parser.add_argument("folders", type=Path, nargs="*", metavar="FOLDER")
    args = parser.parse_args()

    previous = read_manifest(args.out)
    manifest, stale = {}, []
    for folder in dict.fromkeys(folder.resolve() for folder in args.folders):
        for source in find_sources(folder, args.sound_baker):
            entry = previous.get(str(source.path))
            if is_fresh(source, entry, args.out):
                manifest[str(source.path)] = entry
            else:
                stale.append(source)
    if not stale and manifest == previous:
        return 0

    errors = bake(stale, args.out, manifest)
    owners = owners_of_outputs(manifest, errors)
    for entry in previous.values():
        for name in entry["outputs"] - owners.keys():
            (args.out / name).unlink(missing_ok=True)
    write_whole(args.out / MANIFEST, json.dumps(manifest).encode())
    for path, error in errors.items():
        print(f"{path}: error: {error}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
