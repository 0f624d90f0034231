/*
 * Keeps the registered scenes and replaces the active one. Load only notes a build index in
 * pending, and a background load notes its own there once it is ready and allowed to activate.
 * ApplyPending then does the work in a fixed order: announce the unload, destroy the old objects,
 * build the new scene, announce the load. Scene holds no nodes itself; its searches go through the
 * World.
 */
#include "engine/core/scene.h"

#include <optional>

#include "engine/core/detail/world.h"

namespace kk {

using detail::World;

class SceneLoader final : public System {
 public:
  struct Entry {
    std::string name;
    scenes::Builder build;
  };

  std::vector<Entry> entries;
  Scene active;
  // The build index that the next ApplyPending will load. A later request overwrites it.
  std::optional<int> pending;
  Event<const Scene&> unloading;
  Event<const Scene&> loaded;

  std::optional<int> IndexOf(std::string_view name) const {
    const auto entry = std::ranges::find(entries, name, &Entry::name);
    return entry == entries.end() ? std::nullopt : std::optional(static_cast<int>(entry - entries.begin()));
  }

  std::optional<int> Require(std::string_view name) const {
    const std::optional<int> index = IndexOf(name);
    if (!index) LogError("There is no scene named \"{}\"", name);
    return index;
  }

  Ref<scenes::BackgroundLoad> BeginInBackground(int index) {
    backgroundIndex_ = index;
    // Replacing an earlier background load destroys it, so handles to that one test false.
    return background_.emplace();
  }

  void Run(Phase phase) override {
    if (phase != Phase::Input || !background_) return;
    // Building is quick and must be on the main thread, so all there is to wait for is a frame or two.
    constexpr float kReady = scenes::BackgroundLoad::kReady;
    // Tested before progress moves on, so the load is seen resting at kReady first. Progress goes
    // 0, 0.45, 0.9, and the third Input phase is the earliest that can set pending.
    if (background_->progress_ == kReady && background_->allowActivation) pending = backgroundIndex_;
    background_->progress_ = MoveTowards(background_->progress_, kReady, kReady / 2);
  }

  bool ApplyPending() {
    if (!pending) return false;
    // The request is cleared before anything else runs, so a Load made by a builder or an event
    // handler during the change is kept for the next call.
    const int index = *std::exchange(pending, std::nullopt);
    // A copy, because the builder or a handler may call Register, which can move the entries or
    // replace the very function that is running.
    const Entry entry = entries[static_cast<std::size_t>(index)];
    background_.reset();

    // The name and index are still those of the old scene here. Before the first load the index is
    // -1 and there is nothing to announce.
    if (active.buildIndex_ >= 0) Guard("Announcing an unload", nullptr, [&] { unloading(active); });
    Use<World>().DestroyScene();
    Use<World>().FreeDestroyed();

    active.name_ = entry.name;
    active.buildIndex_ = index;
    timing::detail::MarkSceneLoad();
    Trace("scene", entry.name);
    Guard("Building " + entry.name, nullptr, [&] { Assemble([&] { entry.build(active); }); });
    Guard("Announcing a load", nullptr, [&] { loaded(active); });
    return true;
  }

 private:
  std::optional<scenes::BackgroundLoad> background_;
  int backgroundIndex_ = 0;
};

namespace {

// Whether the names from `node` upward match `path` read from its end. A leading '/' asks for a root.
bool EndsPath(const Node& node, std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == path.npos) return node.name() == path;
  if (node.name() != path.substr(slash + 1)) return false;
  // For "/Board/Cell" the first call matches "Cell" and hands "/Board" to the parent; there the
  // slash is at 0, so that node must be called "Board" and have no parent.
  return slash == 0 ? !node.parent() : node.parent() && EndsPath(*node.parent(), path.substr(0, slash));
}

}  // namespace

Node& Scene::Add(std::string name) { return Use<World>().Create(std::move(name), nullptr); }

std::vector<Ref<Node>> Scene::Roots() const {
  std::vector<Ref<Node>> roots;
  for (const auto& root : Use<World>().roots()) roots.emplace_back(*root);
  return roots;
}

Ref<Node> Scene::Find(std::string_view nameOrPath) const {
  // Looks up the last part of the path. Without a slash, npos + 1 wraps round to 0 and the whole
  // text is the name.
  const auto* candidates = Use<World>().Named(nameOrPath.substr(nameOrPath.rfind('/') + 1));
  if (!candidates) return {};
  for (const auto& [order, node] : *candidates) {
    if (node->active() && EndsPath(*node, nameOrPath)) return node;
  }
  return {};
}

Ref<Node> Scene::FindTagged(std::string_view tag) const {
  // Visits the whole scene to take the first match, so it costs as much as FindAllTagged.
  const std::vector<Ref<Node>> all = FindAllTagged(tag);
  return all.empty() ? Ref<Node>() : all.front();
}

std::vector<Ref<Node>> Scene::FindAllTagged(std::string_view tag) const {
  std::vector<Ref<Node>> all;
  Visit([&](Node& node) {
    if (node.tag() == tag) all.emplace_back(node);
  });
  return all;
}

void Scene::Visit(const std::function<void(Node&)>& visitor, Search search) const {
  // Roots() gives a separate list of Refs, so a visitor may add or destroy roots: added ones are
  // not visited, and destroyed ones test false and are passed over.
  for (const Ref<Node>& root : Roots()) {
    if (root && (search == Search::All || root->active())) root->Visit(visitor, search);
  }
}

namespace scenes {

void Register(std::string name, Builder build) {
  SceneLoader& loader = Use<SceneLoader>();
  // Entries are replaced in place or appended, not removed, so an index held in pending or by a
  // background load stays valid.
  if (const std::optional<int> index = loader.IndexOf(name)) {
    loader.entries[static_cast<std::size_t>(*index)].build = std::move(build);
  } else {
    loader.entries.push_back({std::move(name), std::move(build)});
  }
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : Use<SceneLoader>().entries) names.push_back(entry.name);
  return names;
}

bool Exists(std::string_view name) { return Use<SceneLoader>().IndexOf(name).has_value(); }

Scene& Active() { return Use<SceneLoader>().active; }

void Load(std::string_view name) {
  if (const std::optional<int> index = Use<SceneLoader>().Require(name)) Load(*index);
}

void Load(int buildIndex) {
  SceneLoader& loader = Use<SceneLoader>();
  if (buildIndex < 0 || buildIndex >= std::ssize(loader.entries)) {
    LogError("There is no scene with the build index {}", buildIndex);
    return;
  }
  loader.pending = buildIndex;
}

// Before the first load this asks for index -1, which is logged and ignored.
void Reload() { Load(Active().buildIndex()); }

Ref<BackgroundLoad> LoadInBackground(std::string_view name) {
  const std::optional<int> index = Use<SceneLoader>().Require(name);
  return index ? Use<SceneLoader>().BeginInBackground(*index) : nullptr;
}

Event<const Scene&>& Unloading() { return Use<SceneLoader>().unloading; }
Event<const Scene&>& Loaded() { return Use<SceneLoader>().loaded; }

bool detail::ApplyPendingLoad() { return Use<SceneLoader>().ApplyPending(); }

}  // namespace scenes
}  // namespace kk
