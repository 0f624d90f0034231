#include "shell/behaviours/shatter.h"

#include "engine/core/scene.h"
#include "shell/shared_state.h"

namespace kk::shell {
namespace {

constexpr Seconds kShardsLast = 1.4s;

}  // namespace

void ExplodeOnClick::OnStart() {
  _shatterable = node().Get<Shatterable>();
  if (_shatterable && Main) _shatterable->fragmentParent = Main;
}

void ExplodeOnClick::OnTriggerEnter(const Contact&) {
  if (broken_ || !_shatterable) return;
  if (Play && !Play->playing()) Play->Play();
  ++GameManager::Instance.Score;
  const Vec2 middle(node().position());
  _shatterable->explode();
  // Once its shards have taken over, the picture is gone, though it lasts to the end of the step.
  broken_ = !_shatterable->fragments().empty();
  if (const Ref<ExplosionForce> blast = scenes::Active().FindFirst<ExplosionForce>()) blast->Push(middle);
  // Shards of an earlier picture that are still about go with these.
  if (Main) {
    for (Node& shard : Main->children()) shard.Destroy(kShardsLast);
  }
}

}  // namespace kk::shell
