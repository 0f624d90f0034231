#include "engine/physics3d/bullet/world.h"

#include <algorithm>

#include "engine/physics3d/bullet/actor.h"
#include "engine/physics3d/bullet/convert.h"

namespace kk::physics3d {
namespace {

/// Bullet keeps contact points a little beyond touching. Those further off than this do not count.
constexpr float kTouchingGap = 0.005f;
/// Slower impacts do not bounce, so that bouncy things come to rest.
constexpr float kLeastBounceSpeed = 1;
constexpr int kSolverIterations = 8;
constexpr int kPooledContacts = 1024;
/// Where the sweep's coordinates are exact; things beyond it still move and collide, more coarsely.
constexpr float kReach = 1e4f;

struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return ActorOf(*a).Meets(ActorOf(*b));
  }

  static const BulletActor& ActorOf(const btBroadphaseProxy& proxy) {
    return BulletActor::Of(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
  }
};

btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
  return info;
}

btScalar LivelierBounce(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}

class BulletWorld final : public physics::World {
 public:
  BulletWorld() {
    gCalculateCombinedRestitutionCallback = LivelierBounce;
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setForceUpdateAllAabbs(false);
    world_.setApplySpeculativeContactRestitution(true);
    world_.getSolverInfo().m_restitutionVelocityThreshold = kLeastBounceSpeed;
    world_.getSolverInfo().m_numIterations = kSolverIterations;
  }

  std::unique_ptr<physics::Actor> MakeActor(const physics::Pose& pose) override {
    return std::make_unique<BulletActor>(world_, pose);
  }

  void Step(float seconds, Vec3 gravity, std::vector<physics::Touch>& touches) override {
    const auto& bodies = world_.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) BulletActor::Of(*bodies[i]).Weigh(ToBt(gravity));
    world_.stepSimulation(seconds, 0);
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      Collect(*dispatcher_.getManifoldByIndexInternal(i), touches);
    }
    world_.ForgetSweeps();
  }

 private:
  static void Collect(const btPersistentManifold& manifold, std::vector<physics::Touch>& touches) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
      const btManifoldPoint& point = manifold.getContactPoint(i);
      if (point.getDistance() > kTouchingGap && point.getAppliedImpulse() <= 0) continue;
      touches.push_back({BulletActor::Of(*manifold.getBody0()).ColliderAt(point.m_index0),
                         BulletActor::Of(*manifold.getBody1()).ColliderAt(point.m_index1),
                         FromBt(point.getPositionWorldOnB()), FromBt(point.m_normalWorldOnB)});
      return;
    }
  }

  struct Dynamics final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    /// The contacts of continuous bodies would otherwise outlive a body removed between steps.
    void ForgetSweeps() { releasePredictiveContacts(); }
  };

  PairFilter filter_;
  btDefaultCollisionConfiguration configuration_{SmallPools()};
  btCollisionDispatcher dispatcher_{&configuration_};
  // Sweep and prune pairs things by their true bounds. A tree pads every box by 0.05 on each side, which
  // among small pieces finds twice the pairs, each with a contact record to keep up.
  bt32BitAxisSweep3 broadphase_{btVector3(-kReach, -kReach, -kReach), btVector3(kReach, kReach, kReach),
                                BulletActor::kMostInWorld, nullptr, true};
  btSequentialImpulseConstraintSolver solver_;
  Dynamics world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace

std::unique_ptr<physics::World> MakeBulletWorld() { return std::make_unique<BulletWorld>(); }

}  // namespace kk::physics3d
