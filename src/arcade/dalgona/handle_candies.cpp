#include "arcade/dalgona/handle_candies.h"

#include <numbers>

#include "arcade/dalgona/handle_game.h"
#include "engine/mesh/cutout.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"

namespace kk::dalgona {
namespace {

/// The slab pictures are this many units across; the disc is drawn inside with room for its rim light.
constexpr float kSlabHalf = 4.1f;
constexpr int kArcSteps = 10;
const Color kStamp = Color::Hex(0x8a4a12, 0.55f);
const Color kSeam = Color::Hex(0x9a5a1c, 0.3f);
const Color kCrack = Color::Hex(0x4a2006, 0.85f);

Vec2 Ray(float degrees) { return Direction(degrees); }

/// Where the ray from the middle at `degrees` crosses the shape's edge: the farthest crossing, and the
/// segment it lies on.
std::pair<Vec2, size_t> Crossing(const Outline& shape, float degrees) {
  const Vec2 along = Ray(degrees);
  float best = 0;
  size_t segment = 0;
  for (size_t i = 0; i < shape.size(); ++i) {
    const Vec2 a = shape[i], b = shape[(i + 1) % shape.size()];
    const Vec2 edge = b - a;
    const float denominator = along.x * edge.y - along.y * edge.x;
    if (std::abs(denominator) < 1e-6f) continue;
    const float t = (a.x * edge.y - a.y * edge.x) / denominator;    // Along the ray.
    const float s = (a.x * along.y - a.y * along.x) / denominator;  // Along the edge.
    if (t > best && s >= 0 && s <= 1) {
      best = t;
      segment = i;
    }
  }
  return {along * best, segment};
}

Outline CounterClockwise(Outline shape) {
  if (outline::SignedArea(shape) < 0) std::ranges::reverse(shape);
  return shape;
}

Outline Centred(Outline shape) {
  Vec2 low = shape.front(), high = shape.front();
  for (Vec2 point : shape) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  const Vec2 middle = (low + high) / 2.0f;
  for (Vec2& point : shape) point -= middle;
  return shape;
}

float FirstRay(int index, int count) {
  return 90 + 360.0f * static_cast<float>(index) / count + 180.0f / count;
}

Node& AddCutout(Node& parent, std::string name, const Sprite& slab, Outline outline, int order) {
  Node& node = parent.Add(std::move(name));
  auto& picture =
      node.With<CutoutRenderer>(slab, Rect{Vec2(-kSlabHalf), Vec2(kSlabHalf)}, std::move(outline));
  picture.sortingOrder = order;
  return node;
}

void AddLine(Node& parent, std::string name, std::vector<Vec3> points, float width, Color color, int order) {
  auto& line = parent.Add(std::move(name)).With<LineRenderer>(width, color);
  line.points = std::move(points);
  line.space = Space::Self;
  line.sortingOrder = order;
}

/// Piece `index`: its picture, trigger, scored seam and the tweens that break it away.
void AddPiece(Node& pieces, const CandyPlan& plan, const Sprite& slab, int index,
              std::vector<Ref<Node>>& outerLayers) {
  Outline outline = PieceOutline(plan.shape, index);
  Node& piece = AddCutout(pieces, std::to_string(index), slab, outline, 1).Tagged("Box").OnLayer(kPieceLayer);
  piece.With<PolygonCollider2D>(outline).trigger = true;
  // The scored line on the piece's first side, from the shape's edge to the rim.
  const float first = FirstRay(index, kPieceCount);
  const Vec2 from = Crossing(plan.shape, first).first;
  AddLine(piece, "Seam", {Vec3(from, 0), Vec3(Ray(first) * (kDiscRadius - 0.05f), 0)}, 0.035f, kSeam, 2);

  // It glows, drops away from the shape and fades.
  const Vec2 away = Ray(first + 180.0f / kPieceCount);
  const std::string id = fmt::format("Red{}", index);
  piece.With<TweenPreset>(
      id, [hot = plan.hot](Node& node) { return tween::Tint(*node.Get<CutoutRenderer>(), hot, 0.12s); });
  piece.With<TweenPreset>(id, [away](Node& node) {
    return tween::MoveLocal(node, Vec3(away * 0.5f + Vec2(0, -0.9f), 0), 0.85s)
        .Delay(0.12s)
        .Ease(Ease::InQuad);
  });
  piece.With<TweenPreset>(
      id, [](Node& node) { return tween::Fade(*node.Get<CutoutRenderer>(), 0, 0.45s).Delay(0.5s); });
  outerLayers.emplace_back(piece);
}

void AddHandle(Node& parent, const CandyPlan& plan, DalgonaCandyData& data) {
  Node& handle = parent.Add("Handle").At(kHandleStart).OnLayer(kGripLayer);
  auto& picture = handle.Add("Pick").With<SpriteRenderer>("dalgona/handle_pick", 6);
  picture.node().OnLayer(kGripLayer);
  auto& grip = handle.With<CircleCollider2D>(kGripRadius);
  grip.offset = Vec3(kGripOffset, 0);
  grip.trigger = true;
  handle.With<Body2D>(BodySettings{.kinematic = true});
  auto& drag = handle.With<DragController>();
  drag.dotPrefab = DotTemplate();
  Node& tip = handle.Add("Tip").OnLayer(0);
  tip.With<CircleCollider2D>(kTipRadius).trigger = true;
  tip.With<DalgonaCandyTrigger>().crumb = plan.crumb;
  data.pointer = handle;
}

}  // namespace

const std::vector<CandyPlan>& CandyPlans() {
  static const std::vector<CandyPlan> plans = {
      // Amber and rose sugar glow red-hot; a red tint over the green would only muddy it, so it glows lime.
      {"circle", outline::Circle(1.75f, {0, 0}, 48), {1, 0.6f, 0.42f, 1}, Color::Hex(0xf5b452)},
      {"triangle",
       Centred(outline::Rounded(outline::Polygon(3, 2.35f), 0.28f)),
       {1, 0.6f, 0.42f, 1},
       Color::Hex(0xeb9a4e)},
      {"star",
       outline::Rounded(outline::Star(5, 2.45f, 1.1f), 0.14f),
       {1, 0.62f, 0.5f, 1},
       Color::Hex(0xf59a88),
       {1, 0.8f, 0.8f, 1}},
      {"heart",
       Centred(outline::Heart(3.7f)),
       {0.84f, 1, 0.42f, 1},
       Color::Hex(0xc6d45c),
       {0.7f, 1, 0.62f, 1}},
  };
  return plans;
}

Outline PieceOutline(const Outline& shape, int index, int count, float radius) {
  const Outline ring = CounterClockwise(shape);
  const float first = FirstRay(index, count), last = first + 360.0f / count;
  Outline out;
  for (int i = 0; i <= kArcSteps; ++i) {
    out.push_back(Ray(first + (last - first) * static_cast<float>(i) / kArcSteps) * radius);
  }
  // Back along the shape's edge, clockwise, from the last ray to the first.
  const auto [end, endSegment] = Crossing(ring, last);
  const auto [start, startSegment] = Crossing(ring, first);
  out.push_back(end);
  const size_t n = ring.size();
  for (size_t k = endSegment; k != startSegment; k = (k + n - 1) % n) out.push_back(ring[k]);
  out.push_back(start);
  return out;
}

void RunCracks(Node& parent, Vec2 from, int count, float length) {
  const Vec2 start(parent.InverseTransformPoint(Vec3(from, 0)));
  const float turn = rng::Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    // A jagged path that wanders a little either side of its heading.
    const float heading = turn + 360.0f * static_cast<float>(i) / count + rng::Range(-20.0f, 20.0f);
    const float reach = length * rng::Range(0.6f, 1.0f);
    std::vector<Vec3> path{Vec3(start, 0)};
    constexpr int kSteps = 9;
    for (int k = 1; k <= kSteps; ++k) {
      const float bend = heading + rng::Range(-28.0f, 28.0f);
      path.push_back(path.back() + Vec3(Ray(bend) * (reach / kSteps), 0));
    }
    auto& line = parent.Add("Crack").With<LineRenderer>(rng::Range(0.03f, 0.055f), kCrack);
    line.space = Space::Self;
    line.sortingOrder = 3;
    line.points = {path.front()};
    // The crack runs out from where it began rather than appearing whole.
    tween::Value(line, 0, 1, Seconds(0.3f * reach / length + 0.05f), [&line, path](float run) {
      const float at = run * (path.size() - 1);
      const auto whole = static_cast<size_t>(at);
      line.points.assign(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(whole) + 1);
      if (whole + 1 < path.size()) line.points.push_back(glm::mix(path[whole], path[whole + 1], at - whole));
    }).Ease(Ease::OutQuad);
  }
}

Template DotTemplate() {
  return {"Dot", [](Node& dot) {
            dot.OnLayer(kDotLayer);
            dot.With<SpriteRenderer>("dalgona/handle_dot", 3).SetColor(Color::Hex(0xfff6e0, 0.8f));
            dot.With<CircleCollider2D>(0.45f).trigger = true;
            dot.With<DotScript>();
          }};
}

Template CandyTemplate(const CandyPlan& plan) {
  return {plan.name, [plan](Node& root) {
            auto& data = root.With<DalgonaData>();
            DalgonaCandyData& parts = data.redTeamCandyData;
            const Sprite slab = fmt::format("dalgona/handle_slab_{}", plan.name);
            // The first child is expendable: a dashed path round the ring that shows where the pick goes,
            // until this candy has been carved once.
            root.Add("Guide").With<SpriteRenderer>("dalgona/handle_guide", 2);
            root.Add("Glint").At(-0.7f, 0.8f).With<SpriteRenderer>("dalgona/handle_glint", 4);
            Node& parent = root.Add("Candy Parts").Hidden();
            parent.Add("Light")
                .Scaled(0.9f)
                .With<SpriteRenderer>("dalgona/handle_light", -1)
                .SetColor(plan.light);

            Node& pieces = parent.Add("Pieces");
            for (int i = 0; i < kPieceCount; ++i) AddPiece(pieces, plan, slab, i, parts.outerLayers);

            Node& candy =
                AddCutout(parent, "Candy", slab, plan.shape, 1).Tagged("Candy").OnLayer(kCandyLayer);
            candy.With<PolygonCollider2D>(plan.shape).trigger = true;
            // The candy carries the body that its meetings with the trail need, so that the dots can be
            // bodiless scenery, which costs next to nothing however long the trail grows.
            candy.With<Body2D>(BodySettings{.kinematic = true});
            std::vector<Vec3> stamp;
            for (Vec2 point : plan.shape) stamp.emplace_back(point, 0);
            stamp.push_back(stamp.front());
            AddLine(candy, "Stamp", std::move(stamp), 0.07f, kStamp, 2);

            Node& disk = parent.Add("Disk").At(kDiskAt).Tagged("Disk").OnLayer(kPieceLayer);
            disk.With<SpriteRenderer>("dalgona/handle_disk", 1);
            disk.With<CircleCollider2D>(kDiskRadius).trigger = true;

            AddHandle(parent, plan, parts);
            parts.parent = parent;
          }};
}

}  // namespace kk::dalgona
