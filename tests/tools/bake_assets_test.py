#!/usr/bin/env python3
"""Runs the asset baker on small folders, as the build does."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

BAKER = Path(__file__).resolve().parents[2] / "tools/bake_assets.py"


def svg(body, attributes=""):
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20" {attributes}>{body}</svg>'


def defs(used, unused):
    return svg(
        '<defs><rect id="box" width="40" height="20" fill="url(#paint)"/>'
        f'<linearGradient id="paint"><stop stop-color="{used}"/></linearGradient>'
        f'<circle id="other" fill="{unused}"/></defs>'
    )


class BakeAssetsTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.out = self.root / "out/toy"

    def write(self, name, text):
        path = self.root / "toy" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def bake(self, status=0):
        result = subprocess.run(
            [sys.executable, BAKER, "--out", self.out.parent, self.root / "toy"],
            env={**os.environ, "XDG_CACHE_HOME": str(self.root / "cache")},
            capture_output=True,
            text=True,
        )
        self.assertEqual(result.returncode, status, result.stderr)
        return result.stderr

    def test_root_attributes_give_the_meta_and_the_baked_size(self):
        self.write("art/a.svg", svg("", 'data-scale=".5" data-pivot="0 1" data-slice="3 4"'))
        self.bake()
        self.assertEqual(struct.unpack(">II", (self.out / "a.png").read_bytes()[16:24]), (20, 10))
        self.assertEqual(
            json.loads((self.out / "a.meta").read_text()),
            {"size": [40, 20], "pivot": [0, 1], "slice": [3, 4, 3, 4]},
        )

    def test_a_family_gives_a_picture_a_row_and_dropped_outputs_go(self):
        body = '<!--\n| name | c |\n| a | red |\n%s--><rect width="9" height="9" fill="{{c}}"/>'
        self.write("art/f.svg", svg(body % "| b | blue |\n"))
        self.write("data/levels.json", "[]")
        self.bake()
        self.assertNotEqual(*[(self.out / f"f_{row}.png").read_bytes() for row in "ab"])
        self.assertEqual((self.out / "levels.json").read_text(), "[]")
        self.write("art/f.svg", svg(body % ""))
        (self.root / "toy/data/levels.json").unlink()
        self.bake()
        self.assertEqual(sorted(os.listdir(self.out)), ["f_a.meta", "f_a.png"])

    def test_only_a_change_of_a_used_definition_rasterizes_again(self):
        self.write("art/a.svg", svg('<use href="#box"/>'))
        for used, unused, rasterized in [("red", "tan", 1), ("red", "gold", 1), ("blue", "gold", 2)]:
            self.write("art/_defs.svg", defs(used, unused))
            self.bake()
            self.assertEqual(len(list(self.root.glob("cache/knickknack/*/*"))), rasterized)

    def test_a_faulty_drawing_is_named_on_every_build(self):
        for body, message in [
            ('<use href="#nowhere"/>', "nowhere"),
            ("<g>", "line 1"),
            ("{{tint}}", "{{tint}}"),
            ("\n| name | c |\n| a |\n", "row 'a'"),
        ]:
            self.write("art/bad.svg", svg(body))
            for _ in range(2):
                errors = self.bake(status=1)
                self.assertIn("bad.svg", errors)
                self.assertIn(message, errors)


if __name__ == "__main__":
    unittest.main()
