/*
 * Builds models out of child nodes: the helpers add a named child to a parent, give it a mesh
 * renderer, an audio source or a box collider and, apart from the walls, return it for further
 * set-up.
 */
#include "kit/parts.h"

#include "engine/audio/audio_source.h"
#include "engine/physics3d/collider.h"

namespace kk::kit {

Node& AddPart(Node& parent, std::string name, Vec3 at, MeshData shape, const Material& material) {
  Node& part = parent.Add(std::move(name)).At(at);
  part.With<MeshRenderer>(std::move(shape), material);
  return part;
}

Node& AddPart(Node& parent, std::string name, Vec3 at, MeshData shape, const Material& material, Color tint) {
  Node& part = parent.Add(std::move(name)).At(at);
  part.With<MeshRenderer>(std::move(shape), material).SetColor(tint);
  return part;
}

Node& AddPart(Node& parent, std::string name, Vec3 at, const SharedMesh& shape, const Material& material) {
  Node& part = parent.Add(std::move(name)).At(at);
  part.With<MeshRenderer>(shape, material);
  return part;
}

Node& AddSound(Node& parent, std::string name, const char* clip, bool loop) {
  Node& node = parent.Add(std::move(name));
  node.With<AudioSource>(clip).loop = loop;
  return node;
}

void AddWalls(Node& parent, const WalledBox& box) {
  // Walls are centred half a thickness outside the room, so their inner faces lie on its edge: 10
  // wide with thickness 2 puts the left wall at x = -6, from -7 to -5.
  const Vec2 half = box.inside / 2.f;
  // `reach` covers both ends of a wall. Thickness 2 and overhang 1 make it 6, so a room 8 high
  // gets side walls 14 long.
  const float thickness = box.thickness, reach = 2 * (thickness + box.overhang);
  const auto add = [&](const char* name, Vec2 at, Vec2 size) {
    parent.Add(name).At(WithZ(at, 0)).With<BoxCollider3D>(Vec3(size, box.depth)).friction = box.friction;
  };
  add("Left Wall", {-half.x - thickness / 2, 0}, {thickness, box.inside.y + reach});
  add("Right Wall", {half.x + thickness / 2, 0}, {thickness, box.inside.y + reach});
  add("Top Wall", {0, half.y + thickness / 2}, {box.inside.x + reach, thickness});
  if (box.closed) add("Bottom Wall", {0, -half.y - thickness / 2}, {box.inside.x + reach, thickness});
}

}  // namespace kk::kit
