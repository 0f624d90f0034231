#pragma once

#include "engine/core/node.h"

namespace kk::shell {

/// For the OnCreate of a service that every visit to the boot scene builds again. The first copy is
/// registered and survives scene loads; a later one destroys its node and gets false.
template <class T>
bool KeepFirst(Ref<T>& instance, T& copy) {
  if (instance) {
    copy.node().Destroy();
    return false;
  }
  instance = copy;
  copy.node().MakePersistent();
  return true;
}

/// The same for a service whose newest copy takes over.
template <class T>
void KeepLatest(Ref<T>& instance, T& copy) {
  if (instance) instance->node().Destroy();
  instance = copy;
  copy.node().MakePersistent();
}

/// For the OnCreate of a scene's holder: it registers unless a live one is there already. The first of a
/// scene wins; one whose scene has gone counts as none, so a fresh copy of the scene takes its place.
template <class T>
void RegisterFirst(Ref<T>& instance, T& holder) {
  if (!instance) instance = holder;
}

}  // namespace kk::shell
