/*
 * Turns a PopItPlan into meshes and dimple places, then hangs them on a pop-it's node. MakeModel
 * lays a grid over the outline, and the `holes` it finds drive the rest: they cut the tray, and
 * AddFace sets one dimple on each. `colors`, a face's children and the bubbles' numbers all follow
 * the order of `holes`. AddSide builds on AddFace, and AddTray adds the body between the two
 * faces.
 */
#include "toys/pop_its/models.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/physics3d/collider.h"
#include "kit/materials.h"
#include "toys/pop_its/blend_popits.h"

namespace kk::pop_its {
namespace {

// Sizes of a dimple against the distance between two, as on a real pop-it.
constexpr float kLip = 0.46f, kHole = 0.4f, kHeight = 0.3f;
// The rounding of the tray's edges; it comes out smaller where the silicone between two holes is narrower.
constexpr float kBevel = 0.12f;

/// Whether a whole ring, with room to spare, lies inside the outline.
bool Fits(const Outline& outline, Vec2 center, float radius) {
  for (int i = 0; i < 16; ++i) {
    if (!outline::Contains(outline, center + Direction(22.5f * i) * radius)) return false;
  }
  return outline::Contains(outline, center);
}

// The cap of 0.999 keeps the lowest point inside the list: with six bands, 0.999 * 6 = 5.994 gives
// index 5, where 1 would give 6. The floor of 0.01 avoids a division by zero for a flat outline.
// `bands` must not be empty.
Color BandAt(const std::vector<Color>& bands, float y, float top, float bottom) {
  const float t = std::clamp((top - y) / std::max(top - bottom, 0.01f), 0.f, 0.999f);
  return bands[static_cast<std::size_t>(t * bands.size())];
}

}  // namespace

PopItModel MakeModel(const PopItPlan& plan) {
  PopItModel model{.pitch = plan.pitch, .depth = plan.depth};
  Rect bounds{plan.outline.front(), plan.outline.front()};
  for (const Vec2 point : plan.outline) bounds = bounds.Including(point);
  // Half a pitch across and 0.866 of a pitch down make one whole pitch, so neighbours in two
  // staggered rows sit as far apart as neighbours in one row.
  const float rowPitch = plan.staggered ? plan.pitch * 0.866f : plan.pitch;
  const int rows = static_cast<int>(bounds.size().y / rowPitch) + 2;
  const int columns = static_cast<int>(bounds.size().x / plan.pitch) + 2;
  const float margin = plan.pitch * plan.margin;
  // Of the four ways to lay the grid over the middle, the one that fits the most dimples.
  std::vector<std::vector<Vec2>> found;
  std::size_t most = 0;
  // Half a step can win a whole row or column. Across a straight width of 8.8 with pitch 1.42 and
  // margin 0.71, centres may lie up to 3.69 from the middle: the unshifted grid fits 5 columns,
  // the shifted one 6.
  for (const float rowShift : {0.f, 0.5f}) {
    for (const float columnShift : {0.f, 0.5f}) {
      std::vector<std::vector<Vec2>> grid;
      std::size_t count = 0;
      for (int row = -rows; row <= rows; ++row) {
        const float y = bounds.center().y - (row + rowShift) * rowPitch;
        const float shift = plan.staggered && (row & 1) ? 0.5f : 0;
        std::vector<Vec2> line;
        for (int column = -columns; column <= columns; ++column) {
          const Vec2 at(bounds.center().x + (column + shift + columnShift) * plan.pitch, y);
          if (Fits(plan.outline, at, margin)) line.push_back(at);
        }
        count += line.size();
        if (!line.empty()) grid.push_back(std::move(line));
      }
      // On a tie the earlier grid stays. If nothing fits, `found` stays empty and the model has no
      // dimples.
      if (count > most) {
        most = count;
        found = std::move(grid);
      }
    }
  }
  for (const auto& row : found) {
    for (const Vec2 at : row) {
      model.holes.push_back(at);
      model.colors.push_back(BandAt(plan.bands, at.y, bounds.max.y, bounds.min.y));
    }
  }

  const float hole = kHole * plan.pitch;
  mesh::Extrusion tray{.depth = plan.depth, .bevel = kBevel, .bevelSegments = 2};
  for (const Vec2 at : model.holes) tray.holes.push_back(outline::Circle(hole, at, 16));
  model.tray = mesh::Extrude(plan.outline, tray);
  model.dimple = Share(mesh::Dimple(kLip * plan.pitch, kHeight * plan.pitch, 20));
  return model;
}

Material Silicone(Texture picture, bool twoSided) {
  return LitMaterial({.color = kWhite,
                      .texture = std::move(picture),
                      .roughness = 0.3f,
                      .gloss = 1.15f,
                      .translucency = 0.35f,
                      .twoSided = twoSided});
}

Node& AddFace(Node& popit, std::string name, const PopItModel& model, const Material& material, bool back) {
  Node& side = popit.Add(std::move(name)).At(0, 0, (back ? 0.5f : -0.5f) * model.depth);
  if (back) side.Turned({0, 180, 0});
  for (std::size_t i = 0; i < model.holes.size(); ++i) {
    // The back face is turned half round, which flips x once more: a hole at x = 2 is placed at -2
    // and ends up at 2 again, over the same hole as its twin in front.
    const Vec2 at = back ? Vec2(-model.holes[i].x, model.holes[i].y) : model.holes[i];
    Node& dimple = side.Add(fmt::format("Bubble {}", i + 1)).At(WithZ(at, 0)).Tagged(kDimpleTag);
    // Its shadow would fall within the tray's.
    dimple.With<MeshRenderer>(model.dimple, material).SetColor(model.colors[i]).castsShadow = false;
    // The whole cell, so that a sliding finger never slips between two.
    auto& collider = dimple.With<BoxCollider3D>(Vec3(model.pitch, model.pitch, 0.4f));
    // A back face starts out of reach; whatever turns the pop-it over has to switch these on.
    collider.SetEnabled(!back);
  }
  return side;
}

Node& AddSide(Node& popit, std::string name, const PopItModel& model, const Material& material, bool back) {
  Node& side = AddFace(popit, std::move(name), model, material, back);
  for (Node& dimple : side.children()) {
    dimple.SetName("Dimple");
    dimple.With<BlendShapeManager1>();
  }
  return side;
}

void AddTray(Node& popit, const PopItModel& model, const Material& material) {
  Node& tray = popit.Add("Tray");
  tray.With<MeshRenderer>(model.tray, material);
  const Bounds bounds = model.tray.bounds();
  tray.Add("Middle").At(bounds.center()).With<BoxCollider3D>(Vec3(bounds.size().x, bounds.size().y, 0.05f));
}

}  // namespace kk::pop_its
