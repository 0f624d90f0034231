/*
 * Builds the fruit, the ball and the knife as held pieces, lets them fall, and draws the guide
 * line beneath them. AddPhysics gives each piece its body, its trigger collider and its guide;
 * Release later frees the body, sets the collider for the fall and hides the guide. While a piece
 * is held, DropGuide searches the space below it in every late frame. Sizes inside a piece are
 * local, so world lengths are divided by the piece's scale.
 */
#include "arcade/fruit_merge/board/pieces.h"

#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/fruit_box.h"
#include "arcade/fruit_merge/board/tools.h"
#include "engine/audio/audio_source.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"

namespace kk::fruit_merge {
namespace {

constexpr float kBallScale = 0.22009785f;
constexpr float kBallRadius = 0.4f;
constexpr float kKnifeScale = 0.20328f;
constexpr float kKnifeLength = 1.6f;

// Kinematic keeps a held piece from falling. The gravity scale and drag matter once Release has
// cleared that flag.
constexpr BodySettings kHeldBody{.kinematic = true, .gravityScale = 1.9f, .drag = 0.1f, .angularDrag = 1.6f};
constexpr float kFriction = 0.25f;
/// New fruits come in the six smallest steps, as the spawn ceiling rises.
constexpr int kNewFruitSteps = kLastMaxLevel - 3;
constexpr float kBounce = 0.12f;

/// Makes `piece` a held object with a collider of type `Shape`.
template <class Shape, class Size>
Shape& AddPhysics(Node& piece, float scale, Size size) {
  // The guide has to be the first child added, because this function, BuildKnife and Release all
  // reach it as child(0).
  piece.Scaled(scale).With<Body2D>(kHeldBody);
  // Dividing by the piece's own scale cancels it, so the guide is drawn at kDrawnScale under every
  // kind of piece.
  piece.Add("Guide").Scaled(kDrawnScale / scale).With<SpriteRenderer>("fruit_merge/guide", kGuideOrder);
  piece.child(0).With<DropGuide>();
  auto& shape = piece.With<Shape>(std::move(size));
  // As a trigger, a held piece does not push the pile, and the guides of other pieces skip it.
  shape.trigger = true;
  shape.friction = kFriction;
  shape.bounce = kBounce;
  return shape;
}

// The preset runs while its node is enabled, so showing a hidden node is enough to start it. The
// hand, for instance, goes from its own scale of 0.8 to 0.66 and back in 0.9 seconds.
void Throb(Node& node, float scale) {
  const auto throb = [scale](Node& target) {
    return tween::Scale(target, scale, 0.45s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  };
  node.With<TweenPreset>("Throb", throb, TweenPreset::Trigger::WhileEnabled);
}

FruitLook& AddLook(Node& fruit) {
  auto& look = fruit.With<FruitLook>();
  look.figure = fruit.Add("Figure");
  look.fruitSprite = look.figure->Add("Picture").With<SpriteRenderer>(Sprite(), kFruitOrder);
  look.mask = look.fruitSprite->node().Add("Mask").Hidden();
  look.mask->With<SpriteRenderer>("fruit_merge/mask", kMaskOrder);
  look.highLighter = look.figure->Add("Highlight").Hidden();
  look.highLighter->With<SpriteRenderer>("fruit_merge/halo", kHaloOrder);
  Throb(*look.highLighter, 1.07f);

  look.upright = fruit.Add("Upright");
  look.handIndication = look.upright->Add("Hand").Scaled(0.8f).Turned(20).Hidden();
  look.handIndication->With<SpriteRenderer>("kit/hand", kToolOrder);
  Throb(*look.handIndication, 0.66f);
  look.hammer = look.upright->Add("Hammer").At(1.3f, 0.5f).Scaled(0.8f).Hidden();
  look.hammer->With<SpriteRenderer>(Sprite("fruit_merge/power_hammer").WithPivot({0.75f, 0.18f}), kToolOrder);
  look.powerUpParticles = look.upright->Add("Sparkles").With<ParticleSystem>(kit::OnDemand(kit::Sparkles()));
  return look;
}

void BuildFruit(Node& node) {
  auto& fruit = node.Tagged(kFruitTag).With<FruitBox>();
  // This comes before AddLook so that the guide stays the first child, and before the body is
  // read, since it adds that body. The radius is that of the first kind of fruit.
  fruit.collider = AddPhysics<CircleCollider2D>(node, kFruitScale, kFruits[0].radius);
  fruit.body = node.Get<Body2D>();
  fruit.look = AddLook(node);
  fruit.merge = node.With<AudioSource>("fruit_merge/merge");
  for (int step = 0; step < kNewFruitSteps; ++step) fruit.numberList.push_back(ValueOf(step));
  fruit.cube = fruit.look->figure->Add("Glow");
  fruit.cube->With<SpriteRenderer>("kit/glow", kHaloOrder).SetSize(Vec2(4)).SetColor(kWhite.WithAlpha(0.8f));
}

void BuildBall(Node& ball) {
  // Converts the radius to the ball's local units: 0.4 / 0.22009785 is about 1.82, which the
  // node's scale brings back to 0.4.
  constexpr float kRadius = kBallRadius / kBallScale;
  AddPhysics<CircleCollider2D>(ball, kBallScale, kRadius);
  ball.Add("Picture").Scaled(kRadius).With<SpriteRenderer>("fruit_merge/power_ball", kFruitOrder);
  ball.With<SuperBall>();
}

void BuildKnife(Node& knife) {
  constexpr float kLength = kKnifeLength / kKnifeScale;
  // The corners are shares of the knife's length, so the outline follows the picture when the
  // length changes. The tip at -0.48 ends up 0.48 * 1.6 = 0.768 below the node once its scale is
  // applied.
  const std::vector<Vec2> blade{Vec2(-0.09f, 0.14f) * kLength, Vec2(0.14f, 0.14f) * kLength,
                                Vec2(0.1f, -0.25f) * kLength, Vec2(-0.09f, -0.48f) * kLength};
  AddPhysics<PolygonCollider2D>(knife, kKnifeScale, blade);
  knife.child(0).Get<DropGuide>()->throughFruit = true;
  knife.With<SpriteRenderer>("fruit_merge/power_knife", kMaskOrder).SetSize(Vec2(kLength));
  knife.With<KnifePowerUp>();
}

/// Where a falling circle first meets something: the height of its centre then, and of the point of contact.
struct Touch {
  float centre;
  float point;
};

std::optional<Touch> FirstTouch(Vec2 centre, float radius, const Collider2D& other) {
  const Bounds box = other.bounds();
  if (dynamic_cast<const CircleCollider2D*>(&other)) {
    // Two circles touch when their centres are `reach` apart, so the height follows from
    // Pythagoras. With radii 0.3 and 0.5 and 0.48 across, reach is 0.8 and up is 0.64. The falling
    // centre stops 0.64 above the other one, and the contact lies at 0.64 - 0.3 * 0.64 / 0.8 = 0.4
    // above it.
    const Vec2 middle(box.center());
    const float reach = radius + box.width() / 2;
    const float across = middle.x - centre.x;
    // A circle that would only graze the other counts as passing it. This also keeps the value
    // under the root above zero.
    if (std::abs(across) >= reach) return std::nullopt;
    const float up = std::sqrt(reach * reach - across * across);
    return Touch{middle.y + up, middle.y + up - radius * up / reach};
  }
  // Every other shape is taken as its bounding box with a flat top, so near a corner or over a
  // slope the result is an estimate.
  if (box.max.x <= centre.x - radius || box.min.x >= centre.x + radius) return std::nullopt;
  return Touch{box.max.y + radius, box.max.y};
}

}  // namespace

void DropGuide::OnLateFrame() {
  Node& piece = *node().parent();
  // Half the width of the bounds serves as the radius, so the knife is treated as a circle too.
  const Bounds own = piece.Get<Collider2D>()->bounds();
  const Vec2 centre(piece.position());
  const float radius = own.width() / 2;
  // Of all the places the piece could first touch on its way down, the highest is where it will.
  Touch touch{kCrateFloor + radius, kCrateFloor};
  // At or below the floor the column would have no height, so the search is skipped and the floor
  // remains the answer.
  if (centre.y > kCrateFloor) {
    const Vec2 column(2 * radius, centre.y - kCrateFloor);
    for (const Ref<Collider2D>& other :
         physics2d::OverlapBox({centre.x, kCrateFloor + column.y / 2}, column)) {
      const Node& owner = other->node();
      if (other->trigger || &owner == &piece || owner.tag() == kIgnoreTag) continue;
      if (throughFruit && owner.tag() == kFruitTag) continue;
      const auto first = FirstTouch(centre, radius, *other);
      // Contacts above the piece's present centre are left out, since it can only fall away from
      // them.
      if (first && first->centre <= centre.y && first->centre > touch.centre) touch = *first;
    }
  }
  auto& line = *node().Get<SpriteRenderer>();
  // The tiled size is in local units, so the world length is divided by the guide's world scale.
  // The lower limit of 0 covers a centre that is already below the contact point.
  const float length = std::max(centre.y - touch.point, 0.f) / node().worldScale().y;
  line.SetTiled({line.sprite().size().x, length});
}

Template Fruit() { return {"Fruit", BuildFruit}; }
Template Ball() { return {"Super Ball", BuildBall}; }
Template Knife() { return {"Knife", BuildKnife}; }

// A fruit or a ball becomes solid here. The knife stays a trigger, so it passes through the pile
// and cuts by its trigger events.
void Release(Node& piece) {
  piece.Get<Body2D>()->kinematic = false;
  piece.Get<Collider2D>()->trigger = bool(piece.Get<KnifePowerUp>());
  piece.child(0).SetActive(false);
}

Template Juice(const FruitKind& fruit) {
  // The kind is captured by copy because the builder may run after the caller's reference has
  // gone. A radius of 0.5 gives a burst of 10 + 20 * 0.5 = 20 drops.
  return {"Juice", [fruit](Node& node) {
            ParticleSettings drops = kit::Splash(fruit.juice);
            drops.shape = EmitterShape::Ring(fruit.radius);
            drops.burst = RoundToInt(10 + 20 * fruit.radius);
            drops.destroyWhenDone = true;
            node.Scaled(kDrawnScale + fruit.radius / 3).With<ParticleSystem>(drops);
            node.Add("Ring").With<ParticleSystem>(kit::Ripple(kWhite, 1 + 2.6f * fruit.radius));
          }};
}

}  // namespace kk::fruit_merge
