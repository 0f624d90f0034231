#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"

namespace kk {

/// The one way to the files that ship with the app. Paths look like "water_sort/levels.json". Any thread.
namespace assets {

struct Missing : std::runtime_error {
  explicit Missing(std::string_view path);
};

/// The whole file. Throws Missing, which names it.
std::string Read(std::string_view path);
bool Exists(std::string_view path);

/// The paths of all files below a folder, sorted.
std::vector<std::string> List(std::string_view folder);

void SetFolder(std::filesystem::path folder);

}  // namespace assets

/// Shares loaded assets by name. After a scene change it lets go of those that nothing else holds.
///
///   auto clip = Use<AssetCache<Clip>>().Get(name, [&] { return std::make_shared<Clip>(...); });
template <class T>
class AssetCache final : public System {
 public:
  template <class Loader>
  std::shared_ptr<T> Get(std::string_view name, Loader&& load) {
    if (const auto found = loaded_.find(name); found != loaded_.end()) return found->second;
    return loaded_.emplace(name, load()).first->second;
  }

  void OnSceneChanged() override {
    std::erase_if(loaded_, [](const auto& entry) { return entry.second.use_count() <= 1; });
  }

 private:
  std::map<std::string, std::shared_ptr<T>, std::less<>> loaded_;
};

}  // namespace kk
