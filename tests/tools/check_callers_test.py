#!/usr/bin/env python3
"""Plants engine functions that nothing calls in a small tree beside ones that are called, or that the rules let
through, and sees the caller check name exactly the first."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import check_callers  # noqa: E402

HEADER = """#pragma once
namespace kk {
/// Lonely() is named in this comment, and that is no call.
void Lonely();
void Called(int times = Default());
int Default();
template <class T>
T& Made(Node& parent);
class Thing : public Component {
 public:
  Thing() = default;
  explicit Thing(int size) : size_(size) {}
  ~Thing() override;
  bool operator==(const Thing& other) const = default;
  virtual void OnPoke() {}
  void OnFrame() override;
  const int* begin() const;
  /// Calls only itself.
  void Again(int n) { if (n > 0) Again(n - 1); }
  int size() const { return size_; }
  void Pointed();
  static Thing& Valued();
  Thing& Spun(float turns);
  void Defined() const;
  int spare() const { return size_; }
 protected:
  void ForHeirs();
 private:
  friend void Befriended(Thing& thing);
  void Hidden();
  int size_ = 0;
};
namespace thing {
int Valued(int n);
}
namespace detail {
void Internal();
}
}  // namespace kk
"""

SOURCE = """#include "engine/core/thing.h"
namespace kk {
void Thing::Defined() const { Log("Defined()"); }
}
"""

CALLER = """#define SPIN(thing) (thing).Spun(1)
void Use(Thing& thing, Node& node) {
  Called();
  node.Add("A").With<Thing>();
  Made<Thing>(node);
  After(1s, &Thing::Pointed);
  Apply(thing::Valued);
  SPIN(thing);
}
"""

INTERNAL = "#pragma once\nnamespace kk {\nvoid NobodyCallsMe();\n}\n"


def plant(folder):
    files = {
        "src/engine/core/thing.h": HEADER,
        "src/engine/core/thing.cpp": SOURCE,
        "src/engine/core/detail/inner.h": INTERNAL,
        "src/engine/render/gl/backend.h": INTERNAL,
        "src/kit/unused.h": INTERNAL,
        "tests/engine/core/thing_test.cpp": CALLER,
    }
    for name, text in files.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_text(text)


class CheckCallersTest(unittest.TestCase):
    def test_only_the_public_engine_functions_that_nothing_calls_are_named(self):
        with tempfile.TemporaryDirectory() as folder:
            plant(Path(folder))
            found = check_callers.run(Path(folder))
        named = [(line.split(":")[1], line.split("nothing calls ")[1].split(";")[0]) for line in found]
        self.assertEqual(named, [("4", "Lonely"), ("19", "Again"), ("24", "Defined"), ("25", "spare")], found)
        self.assertTrue(all(line.startswith("src/engine/core/thing.h:") for line in found), found)

    def test_what_declares_a_function_and_what_the_rules_let_through(self):
        cases = [
            ("void Lonely()", "Lonely"),
            ("template <class T> Ref<T> FindFirst(Search search = Search::Active) const", "FindFirst"),
            ("[[nodiscard]] static std::optional<Cut> Cut(const Node& node)", "Cut"),
            ("Ref<Node> Scene::FindTagged(std::string_view tag) const", "FindTagged"),
            ("std::function<void(int)> onChange", None),
            ("explicit Thing(int size)", None),
            (") : Lights(lights) ", None),
            ("Thing& operator=(const Thing&)", None),
            ("virtual void OnPoke()", None),
            ("void OnFrame() override", None),
            ("KK_REGISTER(Thing)", None),
            ("using Builder = std::function<void(Scene&)>", None),
        ]
        for text, name in cases:
            with self.subTest(text):
                found = check_callers.declared(text, owner="Thing")
                self.assertEqual(found[0] if found else None, name)

    def test_the_sources_pass_and_a_planted_tree_fails_the_command(self):
        result = subprocess.run([sys.executable, ROOT / "tools/check_callers.py"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with tempfile.TemporaryDirectory() as folder:
            plant(Path(folder))
            result = subprocess.run([sys.executable, ROOT / "tools/check_callers.py", folder],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("src/engine/core/thing.h:4: nothing calls Lonely", result.stdout)


if __name__ == "__main__":
    unittest.main()
