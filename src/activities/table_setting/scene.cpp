#include <array>
#include <string>
#include <vector>

#include "activities/table_setting/table_setting.h"
#include "engine/physics/contact.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "shell/toy_frame.h"

namespace kk::table_setting {
namespace {

enum Order { kRoom = -4, kTable = 0, kTray, kItem = 4, kHand = 20, kCallout };

/// Where the tray's items wait, and where the callout waits until it is sent.
constexpr Vec2 kTrayAt{0, -5.6f};
constexpr float kCalloutAway = -12;
/// The things' size on the table, at the back of the room, beside their size in the tray at the front: small
/// enough that all six stand in a row left of the drop point, so that none lands on another.
constexpr float kOnTheTable = 0.7f;

struct Item {
  const char* name;
  Vec2 at;  // In the tray.
  const char* knock;
};

constexpr std::array<Item, 6> kItems{{
    {"Vase", {-2.9f, 0.9f}, "table_setting/glass"},
    {"Cup", {0, 0.9f}, "table_setting/clink"},
    {"Teapot", {2.9f, 0.9f}, "table_setting/clink"},
    {"Plate", {-2.9f, -1.2f}, "table_setting/clink"},
    {"Fork", {0, -1.2f}, "table_setting/cutlery"},
    {"Candle", {2.9f, -1.45f}, "table_setting/wax"},
}};

/// A placed thing that comes to stand on another slides off it towards the free end of the row, where the
/// lean of the top brings it back to stand beside the rest: things set down quickly, one onto another, still
/// end in one row.
class StandsClear final : public Component, public ContactListener {
 public:
  /// How fast it slides off, in units a second.
  static constexpr float kSlideOff = 1.5f;

 private:
  void OnCollisionEnter(const Contact& other) override { SlideOff(other); }
  void OnCollisionStay(const Contact& other) override { SlideOff(other); }

  void SlideOff(const Contact& other) {
    // Only a thing below, which pushes this one up.
    if (!other.node || !other.node->Get<StandsClear>() || other.normal.y < 0.5f) return;
    const Ref<Body2D> body = node().Get<Body2D>();
    if (!body) return;
    const Vec2 velocity = body->velocity();
    if (velocity.x < kSlideOff) body->SetVelocity({kSlideOff, velocity.y});
  }
};

Node& AddTable(Scene& scene) {
  Node& table = scene.Add("Table");
  table.Add("Table Legs").At(0, -0.4f).With<SpriteRenderer>("table_setting/table", kTable);
  Node& top = table.Add("Table (3)").At(0, 2.0f);
  top.With<SpriteRenderer>("table_setting/table_top", kTable + 1);
  // What the things stand on, and unseen walls round the space above it, so that a thing that lands on
  // another and is knocked about stays on the table.
  // The cloth is smooth and the top leans gently left, most of all under the drop point: each thing that
  // lands glides over to stand beside the last, so the table fills in a row rather than in a heap at the drop
  // point.
  auto& surface = table.Add("Table Surface")
                      .With<EdgeCollider2D>(std::vector<Vec2>{{-5, 1.7f}, {1, 2.0f}, {5, 2.6f}}, 0.1f);
  surface.friction = 0;
  table.Add("Left Wall").At(-5.25f, 4.5f).With<BoxCollider2D>(Vec2(0.6f, 6.4f));
  table.Add("Right Wall").At(5.25f, 4.5f).With<BoxCollider2D>(Vec2(0.6f, 6.4f));
  table.Add("Lid").At(0, 7.5f).With<BoxCollider2D>(Vec2(10.8f, 0.6f));
  return table;
}

void AddTray(Scene& scene, kit::ImpactSounds& sounds) {
  scene.Add("Tray").At(kTrayAt).With<SpriteRenderer>("table_setting/tray", kTray);
  Node& tray = scene.Add("Why").At(kTrayAt);
  int order = kItem;
  for (const Item& item : kItems) {
    Node& thing = tray.Add(item.name).At(item.at);
    thing.With<SpriteRenderer>(std::string("table_setting/") + item.name, order++);
    // Flat sides: one that glides up against another stops beside it. Smooth, so that one set down on another
    // slides off it rather than carrying it along.
    thing.With<BoxCollider2D>().friction = 0;
    thing.With<BoxDrag>().tableScale = kOnTheTable;
    thing.With<BoxSelectController>();
    thing.With<StandsClear>();
    // It knocks with its own material when it lands on the table, or on another.
    auto& knocker = thing.With<kit::Knocker>();
    knocker.knocks = sounds;
    knocker.clip = AudioClip(item.knock);
    // A little swell while it waits, out of step with its neighbours.
    thing.With<TweenPreset>(
        "Wait",
        [delay = 0.15f * static_cast<float>(order)](Node& node) {
          return tween::Scale(node, 1.05f, 0.9s)
              .Ease(Ease::InOutSine)
              .Forever(Loop::Yoyo)
              .Delay(Seconds(delay));
        },
        TweenPreset::Trigger::OnCreate);
  }
}

void AddCallout(Scene& scene) {
  Node& callout = scene.Add("Callout").At(kCalloutAway, 6.3f);  // Clear of the top bar on a 9:16 phone.
  callout.With<SpriteRenderer>("table_setting/callout", kCallout);
  callout.Add("Words")
      .At(0, 0.1f)
      .With<ui::WorldText>("What a lovely table!", 64)
      .Tint(Color::Hex(0x3a2b57))
      .Within(620, 150)
      .sortingOrder = kCallout + 1;
}

}  // namespace

// Drag each thing from the tray onto the table, where it drops and settles.
void BuildTableSetting(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("table_setting/room"), .replay = true});
  kit::AddHint(frame.hud, "Drag each thing onto the table");
  scene.Add("Setter").With<Box>();
  auto& sounds = scene.Add("Knocks").With<kit::ImpactSounds>();
  sounds.softest = 0.3f;
  sounds.hardest = 6;
  AddTable(scene);
  AddTray(scene, sounds);
  Node& hand = scene.Add("hand").At(0, 3.1f);
  hand.With<SpriteRenderer>("kit/hand", kHand).SetColor(Color(1, 1, 1, 0));
  tween::MoveLocalY(hand, 3.4f, 0.5s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  AddCallout(scene);
}

}  // namespace kk::table_setting
