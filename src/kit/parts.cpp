#include "kit/parts.h"

#include "engine/audio/audio_source.h"

namespace kk::kit {

Node& AddPart(Node& parent, std::string name, Vec3 at, MeshData shape, const Material& material) {
  Node& part = parent.Add(std::move(name)).At(at);
  part.With<MeshRenderer>(std::move(shape), material);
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

}  // namespace kk::kit
