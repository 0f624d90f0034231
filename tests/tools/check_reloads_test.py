#!/usr/bin/env python3
"""Plants each form of a hand-written scene reload in a small source and sees the reload check find it."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import check_reloads  # noqa: E402

# (what, source with one reload by hand, the line that the complaint gives)
WRONG = [
    ("by name", "void Panel::Next() { scenes::Load(scenes::Active().name()); }", 1),
    ("by index, split over lines", "void Panel::Next() {\n  scenes::Load(\n      scenes::Active()\n          .buildIndex());\n}", 2),
    ("through a local scene", "void Next() {\n  Scene& scene = scenes::Active();\n  Log(\"next\");\n  scenes::Load(scene.name());\n}", 4),
    ("through a local name, moved", "void Next() {\n  std::string name = scenes::Active().name();\n  scenes::Load(std::move(name));\n}", 3),
    ("through a member set on creation",
     "void Panel::OnCreate() { level_ = scenes::Active().buildIndex(); }\nvoid Panel::Next() { scenes::Load(level_); }", 2),
    ("through a lambda's capture", "void Panel::Next() {\n  After(1s, [name = scenes::Active().name()] { kk::scenes::Load(name); });\n}", 2),
    ("inside the engine's namespace", "namespace kk::scenes {\nvoid Restart() { Load(Active().buildIndex()); }\n}", 2),
]

RIGHT = """namespace kk::scenes {
void Reload() { Load(Active().buildIndex()); }
}  // namespace kk::scenes
namespace kk {
void Panel::Next() { scenes::Load(scenes::Active().buildIndex() + 1); }
void Panel::Home() { scenes::Load("Water Sort Menu"); }
void Panel::Again() { scenes::Reload(); }
void Panel::Load() { store_.Load(scenes::Active().name()); }
void Panel::Menu() {
  const std::string scene = scenes::Active().name();
  if (scene != kMenuScene) scenes::Load(kMenuScene);
}
void Panel::Other(std::string scene) { scenes::Load(scene); }
void Panel::Skip() {
  int level = scenes::Active().buildIndex();
  level += 2;
  scenes::Load(level);
}
void Panel::Away(bool home) {
  std::string scene = scenes::Active().name();
  if (home) scene = kMenuScene;
  scenes::Load(scene);
}
/* scenes::Load(scenes::Active().name()); */
void Panel::Reload() { Log("scenes::Load(scenes::Active().name())"); scenes::Reload(); }
}  // namespace kk
"""


class CheckReloadsTest(unittest.TestCase):
    def test_each_hand_written_reload_is_found(self):
        for what, source, line in WRONG:
            with self.subTest(what):
                found = check_reloads.check(source, "planted.cpp")
                self.assertEqual(found, [f"planted.cpp:{line}: a load of the active scene by hand; call scenes::Reload()"])

    def test_other_loads_and_the_engines_own_reload_pass(self):
        self.assertEqual(check_reloads.check(RIGHT, "planted.cpp"), [])

    def test_a_reload_named_like_the_engines_outside_its_namespace_is_found(self):
        source = "struct Press {\n  void Reload() { scenes::Load(scenes::Active().name()); }\n};"
        self.assertEqual(len(check_reloads.check(source, "planted.h")), 1)

    def test_the_sources_pass_and_a_planted_file_fails_the_command(self):
        result = subprocess.run([sys.executable, ROOT / "tools/check_reloads.py"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with tempfile.TemporaryDirectory() as folder:
            planted = Path(folder) / "planted.cpp"
            planted.write_text(WRONG[1][1])
            result = subprocess.run([sys.executable, ROOT / "tools/check_reloads.py", planted],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("planted.cpp:2: a load of the active scene by hand", result.stdout)


if __name__ == "__main__":
    unittest.main()
