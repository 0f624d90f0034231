#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"

namespace kk {

class SceneLoader;

/// The loaded scene. Its searches also see the persistent objects.
class Scene {
 public:
  const std::string& name() const { return name_; }
  /// Its place in the order of registering; -1 before the first load.
  int buildIndex() const { return buildIndex_; }

  /// Adds a root node.
  Node& Add(std::string name);
  std::vector<Ref<Node>> Roots() const;

  /// The first-built active node of that name, or whose path ends like "Board/Cell". Cheap enough for every
  /// frame.
  Ref<Node> Find(std::string_view nameOrPath) const;

  Ref<Node> FindTagged(std::string_view tag) const;
  std::vector<Ref<Node>> FindAllTagged(std::string_view tag) const;

  template <class T>
  std::vector<Ref<T>> FindAll(Search search = Search::Active) const {
    std::vector<Ref<T>> all;
    Visit([&all](Node& node) { std::ranges::copy(node.GetAll<T>(), std::back_inserter(all)); }, search);
    return all;
  }

  template <class T>
  Ref<T> FindFirst(Search search = Search::Active) const {
    const std::vector<Ref<T>> all = FindAll<T>(search);
    return all.empty() ? Ref<T>() : all.front();
  }

  void Visit(const std::function<void(Node&)>& visitor, Search search = Search::Active) const;

 private:
  friend class SceneLoader;

  std::string name_;
  int buildIndex_ = -1;
};

namespace scenes {

using Builder = std::function<void(Scene&)>;

/// Makes a scene loadable, under the next build index. A known name keeps its index and gets the new builder.
void Register(std::string name, Builder build);
std::vector<std::string> Names();
bool Exists(std::string_view name);

Scene& Active();

/// Replaces the scene at the end of the frame. The last request wins; an unknown scene is logged and ignored.
void Load(std::string_view name);
void Load(int buildIndex);
void Reload();

/// A load that gets ready over a few frames while the old scene plays on.
class BackgroundLoad final : public Object {
 public:
  /// While this is false the load rests at a progress of kReady.
  bool allowActivation = true;
  static constexpr float kReady = 0.9f;

  float progress() const { return progress_; }

 private:
  friend class kk::SceneLoader;
  float progress_ = 0;
};

/// The handle tests false once any scene has loaded, and at once for an unknown name.
Ref<BackgroundLoad> LoadInBackground(std::string_view name);

/// Raised before the old scene's objects are disabled.
Event<const Scene&>& Unloading();

/// Raised when the new scene's objects have been created, before any of them starts.
Event<const Scene&>& Loaded();

namespace detail {
/// Carries out the pending load, if there is one.
bool ApplyPendingLoad();
}  // namespace detail

}  // namespace scenes
}  // namespace kk
