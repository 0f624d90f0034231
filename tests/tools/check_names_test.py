#!/usr/bin/env python3
"""Plants each kind of misnamed member or factory in a small source and sees the name check find it."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import check_names  # noqa: E402

# (what, source with one broken name, the line and name that the complaint gives)
WRONG = [
    ("a PascalCase field of a struct", "struct Row {\n  int id = 0;\n  int Count = 0;\n};", ":3: the public member Count"),
    ("a snake_case public field", "class Spin {\n public:\n  float rotate_speed = 3;\n};", "rotate_speed"),
    ("a prefixed field, one of two", "struct Tile {\n  int row = 0, m_col = 0;\n};", "m_col"),
    ("a private member without its _", "class Board {\n  std::vector<Ref<Node>> tiles;\n};", "the private member tiles"),
    ("a protected member in another style", "class Board {\n protected:\n  int m_level_ = 0;\n};", "m_level_"),
    ("a member of a nested class", "class A {\n public:\n  struct B {\n    bool IsOn;\n  };\n};", ":4: the public member IsOn"),
    ("a factory not named Add", "namespace kk {\nDot& BuildDot(Node& parent, float size);\n}", ":2: BuildDot makes a node"),
    ("a factory on a scene", "ui::Box& Hud(Scene& scene);", "Hud makes a node"),
]

RIGHT = """namespace kk {
/// Not a member: a variable of the namespace.
int counter = 0;
struct Options {
  Seconds pairGap = 0.15s;
  std::map<std::string, int> byName, byId;
  static constexpr int kMostAtOnce = 8;
  Event<> sheetArrived;
  int Count() const { return count_; }
  void SetGap(Seconds gap = Seconds(1), int times = 2);
  enum class Kind { Plain, Fancy };
  using Row = std::vector<int>;
  friend class Board;
 private:
  int count_ = 0;
  bool& dirty_;
  static inline Ref<Options> instance_;
  static constexpr float kSlack = 1e-3f;
};
Dot& AddDot(Node& parent, float size);
Dot& FindDot(NodeArg parent);
Menu& MenuOf(Scene& scene);
class Toggle {
 public:
  Toggle& OnFace(NodeArg face);
};
/* int Hidden = 0; */
void Log(std::string_view text = "int Shown = 0;");
}  // namespace kk
"""


class CheckNamesTest(unittest.TestCase):
    def test_each_broken_name_is_named(self):
        for what, source, complaint in WRONG:
            with self.subTest(what):
                found = check_names.check(source, "planted.h")
                self.assertEqual(len(found), 1, found)
                self.assertIn(complaint, found[0])

    def test_names_that_follow_the_table_pass(self):
        self.assertEqual(check_names.check(RIGHT, "planted.h"), [])

    def test_only_a_header_declares_a_factory(self):
        self.assertEqual(check_names.check("Dot& Build(Node& parent) {\n  return parent;\n}", "a.cpp", header=False), [])

    def test_a_games_members_keep_its_designs_names_but_not_its_factories(self):
        source = "struct Corn {\n  int MainCorn = 0;\n private:\n  bool _checkShapeSize;\n};\nDot& Kernel(Node& parent);"
        self.assertEqual(len(check_names.check(source, "planted.h")), 3)
        found = check_names.check(source, "planted.h", members_free=True)
        self.assertEqual(len(found), 1, found)
        self.assertIn("Kernel makes a node", found[0])
        self.assertTrue(check_names.in_game(ROOT / "src/toys/corn/corn.h"))
        self.assertFalse(check_names.in_game(ROOT / "src/kit/kit.h"))

    def test_the_sources_pass_and_a_planted_file_fails_the_command(self):
        result = subprocess.run([sys.executable, ROOT / "tools/check_names.py"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with tempfile.TemporaryDirectory() as folder:
            planted = Path(folder) / "planted.h"
            planted.write_text(WRONG[0][1])
            result = subprocess.run([sys.executable, ROOT / "tools/check_names.py", planted],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("planted.h:3: the public member Count is not camelCase", result.stdout)


if __name__ == "__main__":
    unittest.main()
