#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/physics/body.h"
#include "engine/physics/detail/contact_book.h"
#include "engine/physics/detail/world.h"

namespace kk::physics {

using Filter = std::function<bool(const Collider&)>;

inline Filter OnLayers(LayerMask layers) {
  return [layers](const Collider& collider) { return (layers & LayerBit(collider.node().layer())) != 0; };
}

/// The enabled bodies and colliders of one dimension. The library's world exists only while there
/// is a body. Triggers and queries never enter it: they test the colliders' own shapes, which
/// follow their nodes at once.
class Simulation : public System {
 public:
  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);

  void Add(Collider& collider) { colliders_.push_back(&collider); }
  void Add(Body& body);
  void Remove(Collider& collider);
  void Remove(Body& body);

  /// The colliders on `layers` that pass `test`. T is this dimension's kind of collider.
  template <class T, class Test>
  std::vector<Ref<T>> Select(LayerMask layers, Test test) const {
    std::vector<Ref<T>> found;
    for (Collider* collider : colliders_) {
      T& typed = static_cast<T&>(*collider);
      if ((layers & LayerBit(typed.node().layer())) && test(typed)) found.emplace_back(typed);
    }
    return found;
  }

  /// Replaces `best` by any hit in front of it among the colliders that `accepts` lets through.
  void Raycast(const Ray& ray, float maxDistance, const Filter& accepts, Hit& best) const;

  void Run(Phase phase) override;
  /// What this frame's physics has cost so far, steps and contact callbacks included, in milliseconds.
  double frameMilliseconds() const { return frameMilliseconds_; }

 protected:
  World* world() const { return world_.get(); }
  static Actor* ActorOf(const Body& body);

 private:
  virtual std::unique_ptr<World> MakeWorld() = 0;
  /// Runs when every actor is up to date and the world is about to step.
  virtual void AddJoints() {}

  void Work(Phase phase);
  void Step();
  void Regroup();
  void HandOver(float seconds);
  void HandOver(Collider& collider, float seconds);
  void HandOver(Body& body, float seconds);
  void TakeBack();
  void NoteTriggers();
  void Note(Touch touch, bool trigger);

  std::vector<Collider*> colliders_;
  /// Parents first.
  std::vector<Body*> bodies_;
  std::unique_ptr<World> world_;
  std::vector<Touch> touches_;
  ContactBook book_;
  uint64_t structureVersion_ = 0;
  double frameMilliseconds_ = 0;
  Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace kk::physics
