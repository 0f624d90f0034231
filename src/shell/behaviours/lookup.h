#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"

/// For behaviours that are wired by the names of scene objects, any of which may be missing.
namespace kk::shell {

template <class T>
Ref<T> FindComponent(std::string_view objectName) {
  const Ref<Node> node = scenes::Active().Find(objectName);
  return node ? node->Get<T>() : nullptr;
}

/// Holds an object for the scene; it does nothing itself. Behaviours find it by its type:
///
///   const Ref<MainObject> main = scenes::Active().FindFirst<MainObject>();
class MainObject final : public Component {
 public:
  Ref<Node> Object;
};

inline void PlayAudioOf(Ref<Node> node) {
  if (const Ref<AudioSource> source = node ? node->Get<AudioSource>() : nullptr) source->Play();
}

}  // namespace kk::shell
