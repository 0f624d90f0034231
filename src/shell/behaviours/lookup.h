#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/pick.h"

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

/// Hands the pointer to every listener on the object of that name, as if it had been touched itself.
///
///   ForwardPointer("handle", [](PointerListener& listener) { listener.OnPress(); });
template <class Call>
void ForwardPointer(std::string_view objectName, Call call) {
  const Ref<Node> target = scenes::Active().Find(objectName);
  if (!target) return;
  for (const auto& component : target->components()) {
    if (auto* listener = dynamic_cast<PointerListener*>(component.get())) call(*listener);
  }
}

inline void PlayAudioOf(Ref<Node> node) {
  if (const Ref<AudioSource> source = node ? node->Get<AudioSource>() : nullptr) source->Play();
}

}  // namespace kk::shell
