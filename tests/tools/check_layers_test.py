#!/usr/bin/env python3
"""The layer check passes on the checkout and catches each kind of wrong include in a small tree."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECKER = ROOT / "tools/check_layers.py"
sys.path.insert(0, str(CHECKER.parent))
from check_layers import Checker  # noqa: E402

# Files of the small tree; each case adds one include to one of them.
TREE = [
    "src/platform/window.h",
    "src/engine/core/node.h",
    "src/engine/core/detail/world.h",
    "src/engine/physics/detail/link.h",
    "src/engine/physics2d/collider.cpp",
    "src/engine/physics2d/box2d/world.h",
    "src/engine/render/sprite.cpp",
    "src/engine/render/gl/device.h",
    "src/engine/tween/tween.cpp",
    "src/sdk/ads.h",
    "src/services/ads/ads.h",
    "src/kit/theme.h",
    "src/shell/home.h",
    "src/toys/slime/slime.cpp",
    "src/toys/squeeze/squeezer.h",
    "src/puzzle_pack/core/language.h",
    "src/app/catalogue.cpp",
    "tests/engine/core/world_test.cpp",
    "tests/toys/slime/slime_test.cpp",
    "tools/slime_levels/main.cpp",
    "bench/sprites.cpp",
]

WRONG = [
    # (file, include, what the complaint says)
    ("src/platform/window.h", '"engine/core/node.h"', "platform includes engine"),
    ("src/engine/core/node.h", '"sdk/ads.h"', "engine includes sdk"),
    ("src/sdk/ads.h", '"services/ads/ads.h"', "sdk includes services"),
    ("src/services/ads/ads.h", '"kit/theme.h"', "services includes kit"),
    ("src/kit/theme.h", '"services/ads/ads.h"', "kit includes services"),
    ("src/kit/theme.h", '"shell/home.h"', "kit includes shell"),
    ("src/shell/home.h", '"toys/slime/slime.cpp"', "shell includes a game"),
    ("src/engine/core/node.h", '"app/catalogue.cpp"', "engine includes app"),
    ("src/toys/slime/slime.cpp", '"app/catalogue.cpp"', "game includes app"),
    ("src/toys/slime/slime.cpp", '"toys/squeeze/squeezer.h"', "toys/slime includes another game"),
    ("src/toys/slime/slime.cpp", '"puzzle_pack/core/language.h"', "toys/slime includes another game"),
    ("src/toys/slime/slime.cpp", '"../squeeze/squeezer.h"', "toys/slime includes another game"),
    ("tools/slime_levels/main.cpp", '"toys/squeeze/squeezer.h"', "toys/slime includes another game"),
    ("tests/toys/slime/slime_test.cpp", '"toys/squeeze/squeezer.h"', "a test of toys/slime includes another game"),
    ("src/engine/tween/tween.cpp", '"engine/core/detail/world.h"', "internal to engine/core/"),
    ("src/shell/home.h", '"engine/physics/detail/link.h"', "internal to engine/physics/"),
    ("src/engine/render/sprite.cpp", '"engine/physics2d/box2d/world.h"', "internal to engine/physics/"),
    ("src/engine/tween/tween.cpp", '"engine/render/gl/device.h"', "internal to engine/render/"),
    ("bench/sprites.cpp", '"engine/render/gl/device.h"', "internal to engine/render/"),
    ("src/toys/slime/slime.cpp", "<box2d/box2d.h>", "belongs to engine/physics2d/box2d/"),
    ("src/engine/render/sprite.cpp", "<GLES3/gl3.h>", "belongs to engine/render/gl/"),
    ("src/engine/physics2d/collider.cpp", "<btBulletDynamicsCommon.h>", "belongs to engine/physics3d/bullet/"),
]

RIGHT = [
    ("src/engine/core/node.h", '"platform/window.h"'),
    ("src/shell/home.h", '"kit/theme.h"'),
    ("src/shell/home.h", '"services/ads/ads.h"'),
    ("src/toys/slime/slime.cpp", '"shell/home.h"'),
    ("src/toys/slime/slime.cpp", '"engine/core/node.h"'),
    ("src/app/catalogue.cpp", '"toys/squeeze/squeezer.h"'),
    ("src/puzzle_pack/core/language.h", '"puzzle_pack/core/language.h"'),
    ("tools/slime_levels/main.cpp", '"toys/slime/slime.cpp"'),
    # A module reaches its own internals, and its tests may too.
    ("src/engine/core/node.h", '"engine/core/detail/world.h"'),
    ("tests/engine/core/world_test.cpp", '"engine/core/detail/world.h"'),
    # The 2D simulation is part of the physics module, and its backend its own.
    ("src/engine/physics2d/collider.cpp", '"engine/physics/detail/link.h"'),
    ("src/engine/physics2d/collider.cpp", '"engine/physics2d/box2d/world.h"'),
    ("src/engine/physics2d/box2d/world.h", "<box2d/box2d.h>"),
    ("src/engine/render/gl/device.h", "<GLES3/gl3.h>"),
]


def problems(root):
    return Checker(root).run()


class CheckLayersTest(unittest.TestCase):
    def test_the_checkout_keeps_its_layers(self):
        result = subprocess.run([sys.executable, CHECKER], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)

    def tree(self, file, include):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name in TREE:
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text("#pragma once\n#include <vector>\n")
        with open(root / file, "a") as out:
            out.write(f"#include {include}\n")
        return root

    def test_each_wrong_include_is_named(self):
        for file, include, complaint in WRONG:
            with self.subTest(file=file, include=include):
                found = problems(self.tree(file, include))
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(f"{file}:3: "), found)
                self.assertIn(complaint, found[0])

    def test_includes_that_point_down_pass(self):
        for file, include in RIGHT:
            with self.subTest(file=file, include=include):
                self.assertEqual(problems(self.tree(file, include)), [])


if __name__ == "__main__":
    unittest.main()
