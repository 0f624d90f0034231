#include <string>
#include <vector>

#include "activities/toppings/toppings.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"

namespace kk::toppings {
namespace {

enum Order { kCup, kCream, kPiece = 4, kPlate = 6, kTool = 8 };

/// The drink, around the middle of the scene, where the toppings go.
constexpr float kDrinkRadius = 2.72f;
/// Where the cream may be spread, a little inside the drink.
constexpr float kAreaHalf = 2.5f;
/// The spatula lays a band this wide, and dollops of cream along it that reach past its edges by up to
/// `kDollopReach` of the band's width, each by its own amount.
constexpr float kDabWidth = 1.0f;
constexpr float kDollopSmallest = 1.0f, kDollopReach = 1.45f;
/// How far apart along the stroke the dollops are pressed.
constexpr float kDollopSpacing = 0.2f;
constexpr Vec3 kSpatulaRest{4.0f, -3.3f, -0.5f};
constexpr Vec3 kPlateAt{-3.1f, -5.4f, -0.2f};
/// The depth of the table in front of the camera.
constexpr float kTableDepth = 10;

const std::vector<std::string>& ToppingNames() {
  static const std::vector<std::string> names{"marshmallow", "chip", "sprinkles", "heart", "star", "cookie"};
  return names;
}

/// Shows which topping is chosen: the ring of the button with the chosen number.
class ChoiceRing final : public Component, public Receiver {
 public:
  Ref<Node> buttons;

  bool Receive(std::string_view method, int value) override {
    if (method != "ToppinSelect" || !buttons) return false;
    int number = 0;
    for (Node& button : buttons->children()) {
      if (const Ref<Node> ring = button.Find("Selected")) ring->SetActive(++number == value);
    }
    return true;
  }
};

Template ToppingButton() {
  return {"Topping Button", [](Node& tile) {
            // The picture comes first: the list sets it.
            tile.With<ui::Image>(Sprite("kit/tile")).Size(196, 196);
            ui::AddImage(tile, "Picture").Touchable(false).KeepAspect().Stretch({30, 36, 30, 26});
            kit::AddSelectionRing(tile, kit::kYellow);
            tile.With<ui::Button>();
          }};
}

/// Cream pressed down along a stroke as the spatula goes: lumpy dollops, each its own size and turn, so that
/// even a straight stroke has a ragged edge, as spread cream does.
class CreamDollops final : public Component {
 public:
  Sprite dollop{"toppings/dollop"};

 private:
  void OnFrame() override {
    const Ref<LineRenderer> line = node().Get<LineRenderer>();
    if (!line || line->points.empty()) return;
    const std::vector<Vec3>& points = line->points;
    if (seen_ == 0 || seen_ > points.size()) {
      last_ = points.front();
      Press(last_, line->startWidth);
      seen_ = 1;
    }
    for (; seen_ < points.size(); ++seen_) {
      const Vec3 to = points[seen_];
      while (glm::distance(last_, to) >= kDollopSpacing) {
        last_ += Normalized(to - last_) * kDollopSpacing;
        Press(last_, line->startWidth);
      }
    }
  }

  void Press(Vec3 at, float width) {
    Node& blob = node().Add("Dollop");
    blob.SetPosition(at);
    blob.Turned(rng::Range(0.f, 360.f));
    blob.SetLocalScale(width * rng::Range(kDollopSmallest, kDollopReach) / dollop.size().x);
    blob.With<SpriteRenderer>(dollop, kCream);
  }

  /// The line's points pressed so far, and where the last dollop went.
  std::size_t seen_ = 0;
  Vec3 last_{0};
};

Template Stroke() {
  return {"Cream Stroke", [](Node& stroke) {
            auto& line = stroke.With<LineRenderer>(kDabWidth);
            line.brush = "toppings/dab";
            stroke.With<CreamDollops>();
          }};
}

Template Piece() {
  return {"Topping", [](Node& piece) { piece.With<SpriteRenderer>(Sprite{}, kPiece); }};
}

Ref<AudioSource> AddVoice(Scene& scene, std::string name, const std::string& clip) {
  return scene.Add(std::move(name)).With<AudioSource>("toppings/" + clip);
}

/// The cup, the cream that the spatula uncovers, and the spatula with its strokes.
EatScript& AddCup(Scene& scene) {
  Node& cup = scene.Add("Cup");
  cup.With<SpriteRenderer>("toppings/cup", kCup);
  cup.With<CircleCollider2D>(kDrinkRadius + 0.3f);
  auto& decorate = cup.With<EatScript>();
  decorate.screenPoint = Vec3(0, 0, kTableDepth);

  Node& strokes = scene.Add("LineParent");
  strokes.With<Mask>();
  Node& cream = scene.Add("Cream");
  cream.With<SpriteRenderer>("toppings/cream", kCream);
  cream.With<Masked>(strokes.Get<Mask>(), Masking::Inside);

  scene.Add("cream_s").With<AudioSource>("toppings/spread").Looping();
  Node& tools = scene.Add("ToolParent");
  Node& area = scene.Add("Cream Area");
  area.Add("BL").At(-kAreaHalf, -kAreaHalf);
  area.Add("TR").At(kAreaHalf, kAreaHalf);

  Node& spatula = tools.Add("Spatula").At(kSpatulaRest).Scaled(0.8f);
  spatula.With<SpriteRenderer>("toppings/spatula", kTool);
  spatula.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
  spatula.With<BoxCollider2D>(Vec2(1.6f, 3.2f)).offset = {0, -1.0f, 0};
  auto& spread = spatula.With<shell::DragDrop2D2>();
  spread.line = Stroke();
  spread.lineParent = strokes;
  spread.startingPoint = spatula;
  spread.startWidth = spread.endWidth = kDabWidth;
  spread.threshold = 0.05f;
  spread.offset = Vec3(0, 0.9f, 0);
  spread.lineDrawArea = area;
  return decorate;
}

/// A plate of cookies that a finger can carry about the table by its handle.
void AddPlate(Scene& scene) {
  Node& plate = scene.Add("Cookie Plate").At(kPlateAt);
  plate.With<SpriteRenderer>("toppings/plate", kPlate);
  Node& handle = plate.Add("Cube");
  handle.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
  handle.With<BoxCollider2D>(Vec2(3.2f, 3.2f));
  auto& carry = handle.With<RelayDrag>();
  carry.screenPoint = Vec3(0, 0, kTableDepth);
  const Ref<AudioSource> clink = AddVoice(scene, "Plate Clink", "plate");
  carry.ActionDownEvent.Add(carry, [clink] { clink->Play(); });
  carry.ActionUpEvent.Add(carry, [clink] { clink->Play(); });
}

}  // namespace

void BuildHotChocolate(Scene& scene) {
  const shell::Frame frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Walnut});
  kit::AddHint(frame.hud, "Spread the cream, then choose a topping");

  EatScript& decorate = AddCup(scene);
  scene.Add("ToppingParent");
  AddVoice(scene, "Click1", "pick");
  AddVoice(scene, "Click2", "drop");
  decorate.topping1 = Piece();
  for (const std::string& name : ToppingNames()) decorate.sprite1.emplace_back("toppings/" + name);
  AddPlate(scene);

  auto& list = ui::AddScrollView(frame.hud, "Toppings", ui::Axis::Horizontal)
                   .Size(1040, 236)
                   .Anchor(ui::Bottom, {0, 24});
  list.content().With<ui::Row>().Spacing(18).Padding(18);
  auto& maker = scene.Add("Topping List").With<ScrollGenrator>();
  maker.ScrollItemPrefab = ToppingButton();
  maker.IsChildSpriteChange = true;
  maker.SetToChild = list.content().node();
  maker.ItemImageList = decorate.sprite1;
  maker.ScriptObject = decorate.node();
  maker.methodName = "ToppinSelect";
  decorate.node().With<ChoiceRing>().buttons = list.content().node();
}

}  // namespace kk::toppings
