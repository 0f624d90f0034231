#!/usr/bin/env python3
"""Plants each kind of lifetime fault in a small source and sees the check find it, and pass its mended form."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import check_lifetimes  # noqa: E402

TYPES = """
class Widget final : public Component {};
struct Gadget : Widget {};
"""

# (what, faulty source, mended source)
CASES = [
    (
        "a reference held across a wait",
        """Routine Spin::Go() {
  Widget& w = *node().Get<Widget>();
  co_await Wait(1s);
  w.SetEnabled(false);
}""",
        """Routine Spin::Go() {
  const Ref<Widget> w = node().Get<Widget>();
  co_await Wait(1s);
  w->SetEnabled(false);
}""",
    ),
    (
        "an auto reference to a node, used on the next turn of the loop",
        """Routine Spin::Go() {
  auto& n = *target;
  while (true) {
    n.Rotate(Vec3(1));
    co_await NextFrame();
  }
}""",
        """Routine Spin::Go() {
  auto& n = *target;
  n.Rotate(Vec3(1));
  co_await NextFrame();
}""",
    ),
    (
        "a derived object taken by reference as a routine's parameter",
        """Routine Spin::Go(Gadget& g) {
  co_await Wait(1s);
  g.SetEnabled(false);
}""",
        """Routine Spin::Go(Ref<Gadget> g) {
  co_await Wait(1s);
  g->SetEnabled(false);
}""",
    ),
    (
        "a pointer in a coroutine lambda",
        """void Spin::OnStart() {
  Start([this]() -> Routine {
    Node* n = &node();
    co_await Wait(1s);
    n->SetActive(false);
  });
}""",
        """void Spin::OnStart() {
  Node* n = &node();
  n->SetActive(true);
  Start([this]() -> Routine {
    co_await Wait(1s);
    node().SetActive(false);
  });
}""",
    ),
    (
        "a routine on a tube that captures the board",
        """void Board::Pour(Ref<Tube> tube) {
  tube->Start([this, tube]() -> Routine { co_await tube->Tilt(); Done(); });
}""",
        """void Board::Pour(Ref<Tube> tube) {
  tube->Start([board = Ref<Board>(*this), tube]() -> Routine { co_await tube->Tilt(); board->Done(); });
}""",
    ),
    (
        "a routine on a node that captures a local by reference",
        """void Build(Scene& scene, Widget& w) {
  w.Start([&w, &scene]() -> Routine { co_await Wait(1s); });
}""",
        """void Build(Scene& scene, Widget& w) {
  w.Start([w = Ref(w)]() -> Routine { co_await Wait(1s); });
}""",
    ),
    (
        "a routine of this object that captures another by reference",
        """void Spin::Go(Widget& w) {
  Start([this, &w]() -> Routine { co_await Wait(1s); w.SetEnabled(false); });
}""",
        """void Spin::Go(Widget& w) {
  Start([this, w = Ref(w)]() -> Routine { co_await Wait(1s); w->SetEnabled(false); });
}""",
    ),
    (
        "a reference of a range-for held across a wait in the loop",
        """Routine Spin::Go() {
  for (Node& child : node().children()) {
    co_await NextFrame();
    child.SetActive(false);
  }
}""",
        """Routine Spin::Go() {
  for (Node& child : node().children()) child.SetActive(false);
  co_await NextFrame();
  for (const Ref<Node>& child : Children()) {
    co_await NextFrame();
    child->SetActive(false);
  }
}""",
    ),
    (
        "a member that is a plain pointer, used after a wait",
        """class Spin final : public Component {
  Routine Go();
  Widget* target_ = nullptr;
};
Routine Spin::Go() {
  target_->SetEnabled(true);
  co_await Wait(1s);
  target_->SetEnabled(false);
}""",
        """class Spin final : public Component {
  Routine Go();
  Ref<Widget> target_;
  int* count_ = nullptr;
};
Routine Spin::Go() {
  co_await Wait(1s);
  target_->SetEnabled(false);
  ++*count_;
}""",
    ),
    (
        "a plain pointer captured by value by a listener",
        """void Build(Scene& scene) {
  auto& game = scene.Add("Game").With<Game>();
  Gadget* ball = &scene.Add("Ball").With<Gadget>();
  game.ended.Add(game, [ball] { ball->Fill(); });
}""",
        """void Build(Scene& scene) {
  auto& game = scene.Add("Game").With<Game>();
  Gadget* ball = &scene.Add("Ball").With<Gadget>();
  const int* level = &game.level;
  game.ended.Add(game, [ball = Ref(*ball), level] { ball->Fill(*level); });
}""",
    ),
    (
        "a member that is a plain pointer, copied into a routine's lambda",
        """class Spin final : public Component {
  void Go();
  Node* lid_ = nullptr;
};
void Spin::Go() {
  Start([lid = lid_]() -> Routine { co_await Wait(1s); lid->SetActive(false); });
}""",
        """class Spin final : public Component {
  void Go();
  Ref<Node> lid_;
};
void Spin::Go() {
  Start([lid = lid_]() -> Routine { co_await Wait(1s); lid->SetActive(false); });
}""",
    ),
    (
        "a listener that captures another object by reference",
        """void Build(Scene& scene) {
  auto& game = scene.Add("Game").With<Game>();
  auto& ball = scene.Add("Ball").With<Ball>();
  game.ended.Add(
      ball, [&game, &ball] { ball.Fill(game.level); });
}""",
        """void Build(Scene& scene) {
  auto& game = scene.Add("Game").With<Game>();
  auto& ball = scene.Add("Ball").With<Ball>();
  game.ended.Add(
      ball, [game = Ref(game), &ball] { ball.Fill(game->level); });
}""",
    ),
    (
        "a listener that captures everything by reference",
        """void Build(Scene& scene) {
  int count = 0;
  game->ended.Add(*game, [&] { ++count; });
}""",
        """void Build(Scene& scene) {
  int count = 0;
  game->ended.Add(*game, [count] { Log("{}", count); });
}""",
    ),
    (
        "a listener owned by one object that captures this of another",
        """void Panel::OnCreate() {
  board->poured.Add(*board, [this] { Refresh(); });
}""",
        """void Panel::OnCreate() {
  board->poured.Add(*this, [this] { Refresh(); });
}""",
    ),
    (
        "a plain static member",
        """class Owner final : public Component {
 private:
  static inline int count_ = 0;
};""",
        """class Owner final : public Component {
 private:
  static inline int& count_ = PerRun(0);
  static inline Ref<Owner> instance_;
  static constexpr int kMost = 3;
  static bool Any() { return count_ > 0; }
};""",
    ),
    (
        "a plain static in a function",
        """int Next() {
  static int next = 0;
  return next++;
}""",
        """int Next() {
  static const int first = 0;
  static int& next = PerRun(first);
  return next++;
}""",
    ),
    (
        "a static member defined in its source file",
        """GameMode BlocksGame::gameMode = GameMode::Classic;""",
        """const GameMode BlocksGame::first = GameMode::Classic;""",
    ),
    (
        "a value at the top of an unnamed namespace",
        """namespace kk {
namespace {
bool soundOn = true;
}  // namespace
}  // namespace kk""",
        """namespace kk {
namespace {
bool& soundOn = PerRun(true);
Ref<AudioSource> speaker;
constexpr double kSlack = 1e-6;
}  // namespace
}  // namespace kk""",
    ),
]


def findings(code):
    types = check_lifetimes.object_types([check_lifetimes.Source(Path("types.h"), TYPES)])
    return check_lifetimes.check([check_lifetimes.Source(Path("planted.cpp"), code)], types)


class CheckLifetimesTest(unittest.TestCase):
    def test_each_fault_is_found_and_its_mend_passes(self):
        for what, faulty, mended in CASES:
            with self.subTest(what):
                self.assertEqual(len(findings(faulty)), 1, findings(faulty))
                self.assertEqual(findings(mended), [])

    def test_a_marked_line_is_let_through(self):
        marked = """int Next() {
  // lifetime: counts across runs on purpose
  static int next = 0;
  static int other = 0;  // lifetime: as above
  return next++ + other;
}"""
        self.assertEqual(findings(marked), [])
        self.assertEqual(len(findings(marked.replace("lifetime:", "note:"))), 2)

    def test_comments_strings_and_directives_hide_nothing_and_show_nothing(self):
        code = """#define WAIT co_await Wait(1s); \\
  ok.Add(x, [&y] {})
Routine Spin::Go() {
  Widget& w = *node().Get<Widget>();  // co_await in a comment
  Log("co_await w");
  w.SetEnabled(false);
  co_await Wait(1s);
}"""
        self.assertEqual(findings(code), [])

    def test_the_sources_pass_and_a_planted_file_fails_the_command(self):
        result = subprocess.run([sys.executable, ROOT / "tools/check_lifetimes.py"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with tempfile.TemporaryDirectory() as folder:
            planted = Path(folder) / "planted.cpp"
            planted.write_text(CASES[0][1])
            result = subprocess.run([sys.executable, ROOT / "tools/check_lifetimes.py", planted],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("planted.cpp:2: held across co_await", result.stdout)


if __name__ == "__main__":
    unittest.main()
