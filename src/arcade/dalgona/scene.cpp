/*
 * Builds the two scenes of the candy game, one for carving and one that shows the finished candy,
 * and wires their nodes into DalgonaManager and NeedleController. Helpers create the parts and
 * store references in those two components, which later show, move or play them. The candy lists,
 * their side counts and the waiting batch are all filled by walking CandyShapes() in order, so one
 * index means the same candy everywhere. In the carving scene the manager comes first and the
 * needle before the panels and effects, because the later helpers take them as arguments.
 */
#include "arcade/dalgona/candies.h"
#include "arcade/dalgona/manager.h"
#include "arcade/dalgona/needle.h"
#include "arcade/dalgona/sounds.h"
#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/ui/group.h"
#include "kit/backdrop.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "shell/toy_frame.h"

namespace kk::dalgona {
namespace {

constexpr Vec2 kTableAt{0, -0.6f};
constexpr float kTrayY = 0.5f;
/// Where the tray and the candy wait, off to the right, before they slide in.
constexpr float kTrayStartX = 3.6f;
constexpr float kCandyStartX = 0.6f;
// The needle's shadow draws one below this, at 19, and the flying sugar at 18, so both stay under
// the needle.
constexpr int kNeedleOrder = 20;

Node& AddTable(Scene& scene) { return scene.Add("Table").At(kTableAt).Scaled(kTableScale); }

Node& AddTray(Node& table, float x) {
  Node& tray = table.Add("Tray").At(x, kTrayY);
  // Undoes the table's scale for the picture alone, while whatever else hangs on the tray is still
  // placed in table units.
  tray.Add("Tin").Scaled(1 / kTableScale).With<SpriteRenderer>("dalgona/tray", 0);
  return tray;
}

void AddNeedle(Node& table, DalgonaManager& manager) {
  // A starting pose off to the side and twice the final size;
  // DalgonaManager::FinishNeedleSelection brings it to kNeedleRest and a scale of 0.15.
  Node& needle = table.Add("Needle").At(2.4f, -2.2f).Scaled(0.3f);
  manager.Needle = needle;
  manager.NeedleImage = needle.With<SpriteRenderer>("dalgona/needle", kNeedleOrder);
  // Picture and shadow stay unseen until NeedleSelection turns them on.
  manager.NeedleImage->SetEnabled(false);
  manager.NeedlesSelectionSprites = {"dalgona/needle"};

  Node& shadow = needle.Add("Needle Shadow").At(0.6f, 0.5f).Hidden();
  auto& shade = shadow.With<SpriteRenderer>("dalgona/needle", kNeedleOrder - 1);
  shade.SetColor(Color::Hex(0x3a1e05, 0.3f));
  manager.NeedleShadow = shadow;
  manager.NeedleShadowImage = shade;

  // What a finger takes hold of: the shaft well above the point, wider than it looks.
  needle.Add("Grip").At(-5.2f, 0).With<BoxCollider2D>(Vec2(7, 3.4f)).trigger = true;
  auto& selectable = needle.With<Selectable>();
  // The touch components start disabled, so a finger can't catch the needle in flight;
  // NeedleReached enables them.
  needle.With<SelectByFinger>().SetEnabled(false);
  needle.With<DragTranslate>().SetEnabled(false);
  selectable.SetEnabled(false);

  Node& tip = needle.Add("Tip");
  // Divided by the scales the tip ends up under, so that at rest its radius comes out as
  // kTipRadius. While the needle is still at 0.3 the circle is twice that. Changing the final 0.15
  // in FinishNeedleSelection means changing it here as well.
  tip.With<CircleCollider2D>(kTipRadius / (0.15f * kTableScale)).trigger = true;
  tip.With<Body2D>(BodySettings{.kinematic = true});
  // Has to sit on a direct child of the needle, since the controller takes its parent node for the
  // needle.
  auto& controller = tip.With<NeedleController>();
  selectable.onFingerUp.Add(controller, &NeedleController::OnFingerUp);
}

void AddProgress(ui::Box& hud, DalgonaManager& manager, NeedleController& needle) {
  constexpr float kShownAt = -kit::kBelowHint - 70;
  // Starts 400 units away from its shown place. The tween below brings it in when
  // FinishNeedleSelection restarts it.
  auto& bar = ui::AddBox(hud, "Progress").Size(760, 96).Anchor(ui::Top, {0, kShownAt + 400});
  ui::AddImage(bar, "Track", "kit/track").Size(560, 44).At(-100, 0).Touchable(false);
  // Begins empty, in step with the "0%" beside it; PercentageFillBarValue later animates the fill
  // between 0 and 1.
  needle.fillbar = ui::AddImage(bar, "Fill", "kit/bar")
                       .Tint(kit::kYellow)
                       .Size(548, 34)
                       .At(-100, 0)
                       .Filled(ui::Fill::FromLeft, 0)
                       .Touchable(false);
  needle.percentageValueText =
      kit::AddHeadline(bar, "Percentage", "0%", 56).SingleLine().Size(230, 90).At(290, 0);
  manager.progressBar = bar.node();
  auto& comeIn = bar.node().With<SceneTween>();
  comeIn.make = [kShownAt](Node& node) {
    return tween::MoveAnchored(ui::Box::Of(node), Vec2(0, kShownAt), 0.5s).Ease(Ease::OutBack);
  };
}

/// The rest of the batch waits in a row on the table below the tray; where the candy in play lay, only the
/// sugar's faint ring is left.
class CandyBatch final : public Component {
 public:
  // The two lists run in parallel: entry i of each belongs to candy i, and the loop below relies
  // on their equal length.
  std::vector<Ref<Node>> candies;
  std::vector<Ref<Node>> places;

 private:
  // Built after the manager, so that it has read which candy is in play.
  void OnStart() override {
    const Ref<DalgonaManager> manager = DalgonaManager::Instance;
    const int inPlay = manager ? manager->CandyItem : 0;
    for (size_t i = 0; i < candies.size(); ++i) {
      // With CandyItem at 2, the third slot shows its ring and the other slots show their candies.
      const bool lifted = static_cast<int>(i) == inPlay;
      if (candies[i]) candies[i]->SetActive(!lifted);
      if (places[i]) places[i]->SetActive(lifted);
    }
  }
};

void AddCandyBatch(Scene& scene, const shell::Frame& frame) {
  constexpr float kTrayBottom = kTableAt.y + kTrayY * kTableScale - 5.2f;
  constexpr float kSmall = 0.21f;
  constexpr float kApart = 2.45f;
  // Without a camera a fixed lower edge stands in, so the row still gets a place.
  const float bottom = frame.camera ? frame.camera->VisibleRect().min.y : -9.6f;
  // Halfway between the tray's lower edge and the bottom of the view.
  Node& row = scene.Add("Candy Batch").At(0, (kTrayBottom + bottom) / 2);
  auto& batch = row.With<CandyBatch>();
  const auto& shapes = CandyShapes();
  // Centres the row on x = 0. Four shapes give -2.45 * 3 / 2 = -3.675, so the slots stand at
  // -3.675, -1.225, 1.225 and 3.675.
  const float first = -kApart * static_cast<float>(shapes.size() - 1) / 2;
  for (size_t i = 0; i < shapes.size(); ++i) {
    Node& slot =
        row.Add(fmt::format("Batch {}", shapes[i].name)).At(first + kApart * static_cast<float>(i), 0);
    Node& candy = slot.Add("Candy").Scaled(kSmall);
    kit::AddShadow(candy, {1.2f, -1.6f}, {8, 8}, 0).SetColor(Color::Hex(0x2a1404, 0.45f));
    candy.With<SpriteRenderer>("dalgona/candy", 1);
    // The picture is found by the shape's name, as in "dalgona/stamp_star", so a new shape needs a
    // stamp picture named to match.
    candy.Add("Stamp").With<SpriteRenderer>(Sprite(fmt::format("dalgona/stamp_{}", shapes[i].name)), 2);
    Node& place = slot.Add("Place").Scaled(kSmall).Hidden();
    // The candy's own picture, darkened and mostly transparent, serves as the ring.
    place.With<SpriteRenderer>("dalgona/candy", 1).SetColor(Color::Hex(0x2a1404, 0.22f));
    batch.candies.emplace_back(candy);
    batch.places.emplace_back(place);
  }
}

/// Lets the crack run through the candy before the failure panel comes up over it.
class OpensAfterTheCrack final : public Component {
 public:
  Ref<kit::Dialog> dialog;

 private:
  void OnEnable() override {
    // Runs when Crack activates the "Level Failed" box, which is built hidden for that reason.
    After(0.9s, [this] {
      if (dialog) dialog->Open();
    });
  }
};

void AddFailurePanel(ui::Canvas& canvas, DalgonaManager& manager, NeedleController& needle) {
  auto& failed = ui::AddBox(canvas, "Level Failed").Stretch().Hidden();
  auto& panel = kit::AddDialog(failed, "Failure Panel", "It cracked!");
  failed.node().With<OpensAfterTheCrack>().dialog = panel;
  panel.AddMessage("The needle pressed on a weak spot. Keep to the stamped line.");
  // The failed try is already in the store by now, so reloading keeps it while everything else in
  // the scene starts afresh.
  kit::AddTextButton(panel.body(), "Retry", "Try again", kit::Tone::Coral).OnClick(manager, [&manager] {
    manager.LevelRetry();
    scenes::Reload();
  });
  needle.LevelFailed = failed.node();
}

void AddFinishPanel(ui::Canvas& canvas, DalgonaManager& manager, NeedleController& needle) {
  auto& panel = kit::AddDialog(canvas, "Finish Panel", "Carved!");
  manager.FinishPanel = panel.node();
  auto& stars = panel.AddRow("Stars");
  stars.Spacing(20);
  for (int i = 0; i < 3; ++i) {
    auto& slot =
        ui::AddImage(stars, fmt::format("Slot {}", i), "kit/star_empty").Size(150, 150).Touchable(false);
    // Each full star lies hidden over its empty slot. They are added from left to right, and
    // StarsController shows them from the front of the list.
    manager.Stars.push_back(
        ui::AddImage(slot, "Star", "kit/star_full").Size(150, 150).Touchable(false).Hidden().node());
  }
  auto& won = panel.AddRow("Won");
  won.Spacing(16);
  ui::AddImage(won, "Coin", "kit/coin").Size(90, 90).Touchable(false);
  manager.CurrentCoins = kit::AddHeadline(won, "Current Coins", "0", 96).SingleLine();
  auto& total = panel.AddRow("Balance");
  total.Spacing(12);
  kit::AddLabel(total, "Caption", "Coins", kit::kBodyText).Tint(kit::kSoftInk);
  // Shows the balance before this win; the text changes when a button is pressed and AddToBalance
  // runs.
  manager.TotalCoins =
      kit::AddLabel(total, "Total Coins", std::to_string(store::GetInt("coins", 0)), kit::kBodyText);
  manager.ClaimButton = kit::AddTextButton(panel.body(), "Claim", "Claim 2x", kit::Tone::Gold)
                            .OnClick(manager, &DalgonaManager::Claim2xFunction)
                            .node();
  manager.NoThanksButton = kit::AddTextButton(panel.body(), "No Thanks", "No thanks", kit::Tone::Paper)
                               .OnClick(manager, &DalgonaManager::NoThanksFunction)
                               .node();
  // FinishGame raises this after the tray has left. Stars and coins are worked out here, so
  // CurrentDayCoins is set before either button pays it out.
  needle.finished.Add(manager, [&manager] {
    if (manager.FinishPanel) manager.FinishPanel->SetActive(true);
    manager.StarsController();
  });
}

/// Fine sugar that flies off flat across the candy, seen from above: no fall, only drag.
ParticleSettings Sugar(Color color, int burst, Varying speed, Varying size) {
  ParticleSettings sugar = kit::OnDemand(kit::Crumbs(color));
  sugar.burst = burst;
  sugar.speed = speed;
  sugar.size = size;
  sugar.gravity = 0;
  sugar.drag = 6;
  sugar.lifetime = {0.45f, 0.9f};
  // Puts the sugar under both the needle (20) and its shadow (19).
  sugar.order = kNeedleOrder - 2;
  return sugar;
}

void AddSugarBits(Scene& scene, NeedleController& needle) {
  // A burst of 0, because SetDragValue asks for dust itself, three grains at a time. The splinters
  // below carry a burst of 16 that Crack plays at the needle's tip.
  needle.sugarDust = scene.Add("Sugar Dust")
                         .With<ParticleSystem>(Sugar(Color::Hex(0xfffaf0), 0, {1.4f, 3.2f}, {0.1f, 0.22f}));
  needle.splinters =
      scene.Add("Splinters").With<ParticleSystem>(Sugar(Color::Hex(0xe9a443), 16, {3, 8}, {0.12f, 0.3f}));
}

void AddEffects(Scene& scene, DalgonaManager& manager) {
  // Hidden until FinishGame activates the node at the end of a carving.
  Node& particles = scene.Add("End Particles").At(0, 1).Hidden();
  particles.With<ParticleSystem>(kit::Confetti());
  manager.EndParticles = particles;
  manager.EndSound = scene.Add("End Sound").With<AudioSource>("kit/win");
  manager.ButtonClick = scene.Add("Button Click").With<AudioSource>("kit/click");
  manager.Failed = scene.Add("Failed Sound").With<AudioSource>("kit/lose");
}

void AddCameraShake(const shell::Frame& frame) {
  if (!frame.camera) return;
  // Crack looks this tween up by type on the main camera's node and restarts it, so it needs no
  // id. It takes whichever SceneTween it gets there, so a second one on that node could be played
  // in its place.
  auto& shake = frame.camera->node().With<SceneTween>();
  shake.make = [](Node& camera) { return tween::ShakePosition(camera, Vec3(0.25f, 0.25f, 0), 0.35s); };
}

}  // namespace

void BuildCookieCutting(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Walnut});
  kit::AddHint(frame.hud, "Drag the needle along every stamped line");
  AddCameraShake(frame);

  auto& manager = scene.Add("Dalgona Manager").With<DalgonaManager>();
  Node& table = AddTable(scene);
  Node& tray = AddTray(table, kTrayStartX);
  manager.Tray = tray;
  for (const CandyShape& shape : CandyShapes()) {
    Node& candy = AddCandy(tray, shape).At(kCandyStartX, 0);
    manager.dalgonaBiscuits.emplace_back(candy);
    // Pushed together with the candy so that both lists share an index; OnStart hands the chosen
    // count to the needle as the number of sides to carve.
    manager.dalgonaBiscuitsSides.push_back(static_cast<int>(shape.sides.size()));
  }
  AddCandyBatch(scene, frame);
  AddNeedle(table, manager);
  // AddNeedle must have run, as it creates both the needle and the "Tip" child looked up here.
  NeedleController& needle = *manager.Needle->Find("Tip")->Get<NeedleController>();
  AddDalgonaSounds(scene.Add("Sounds"));
  AddProgress(frame.hud, manager, needle);
  AddEffects(scene, manager);
  AddSugarBits(scene, needle);
  AddFailurePanel(frame.canvas, manager, needle);
  AddFinishPanel(frame.canvas, manager, needle);
}

void BuildBaking(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Walnut});
  kit::AddHint(frame.hud, "Tap Next for another candy");
  // The same manager works here without needle, progress bar or side counts; its null and size
  // checks skip those steps. CandyItem is unchanged since the carving, so OnStart picks the candy
  // just finished.
  auto& manager = scene.Add("Dalgona Manager").With<DalgonaManager>();
  Node& table = AddTable(scene);
  // Already at the x that FinishNeedleSelection slides the tray to, so the tray stands still and
  // only the candy moves, from 0.6 to 0.02.
  Node& tray = AddTray(table, -0.065f);
  for (const CandyShape& shape : CandyShapes()) {
    manager.dalgonaBiscuits.emplace_back(AddCarvedCandy(tray, shape).At(kCandyStartX, 0));
  }
  kit::AddHeadline(frame.hud, "Ready", "Your candy is ready!", 72)
      .SingleLine()
      .Size(900, 110)
      .Anchor(ui::Top, {0, -kit::kBelowHint - 40});
  auto& balance = kit::AddChip(frame.hud, "Balance", std::to_string(store::GetInt("coins", 0)), "kit/coin")
                      .Anchor(ui::Bottom, {0, 300});
  manager.TotalCoins = balance.text;
  // LevelComplete moves CandyItem on and loads the carving scene, which closes the loop between
  // the two scenes.
  kit::AddTextButton(frame.hud, "Next", "Next candy", kit::Tone::Green)
      .Anchor(ui::Bottom, {0, 120})
      .OnClick(manager, &DalgonaManager::LevelComplete);
}

}  // namespace kk::dalgona
