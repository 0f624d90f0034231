/*
 * Runs the life of particles from emission to death. ParticleClock calls Step on the running
 * systems in the effects phase; Step calls Simulate, which moves the old particles, removes the
 * dead and then lets RunEmission add new ones. Play reaches the systems below and emits at once,
 * while OnEnable leaves the first emission to the clock. Landings are gathered while particles
 * move and raised at the end of Step, so that no listener runs in the middle of a loop over the
 * particles.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/random.h"
#include "engine/core/system.h"

namespace kk {

/// Steps the running systems, and holds their random numbers.
class ParticleClock final : public System {
 public:
  Rng rng;

  // OnEnable comes here each time, and the flag keeps a system from being listed, and so stepped,
  // twice. A disabled system stays listed and is skipped by Run.
  void List(ParticleSystem& system) {
    if (!std::exchange(system.listed_, true)) systems_.emplace_back(system);
  }

  void Run(Phase phase) override {
    if (phase != Phase::Effects) return;
    // By index: a listener may spawn more.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      ParticleSystem* system = systems_[i].get();
      if (system && system->running()) Guard("A particle step", system, [system] { system->Step(); });
    }
    // Waits until the loop is over, because erasing shifts the indexes.
    std::erase(systems_, nullptr);
  }

 private:
  std::vector<Ref<ParticleSystem>> systems_;
};

namespace {

constexpr float kSwaysPerSecond = 0.6f;
/// A particle that lands more slowly than this is resting, and raises no event.
constexpr float kRestingSpeed = 1;
constexpr float kFloorGrip = 0.7f;
constexpr float kPrewarmStep = 0.05f;

struct Launch {
  Vec3 offset;
  Vec3 direction;
};

Vec3 DrawDirection(const ParticleSettings& settings, Rng& rng) {
  const Vec3 axis = Normalized(settings.direction);
  if (!settings.threeD) return Vec3(Rotated(axis, rng.Range(-settings.spread, settings.spread)), axis.z);
  // Evenly over the cap of a sphere.
  const float along = rng.Range(std::cos(Radians(settings.spread)), 1.f);
  // The max keeps a rounding error from putting a negative number under the root.
  const Vec2 across = Direction(rng.Range(0.f, 360.f)) * std::sqrt(std::max(0.f, 1 - along * along));
  return FromToRotation(kForward, axis) * Vec3(across, along);
}

Launch DrawLaunch(const ParticleSettings& settings, Rng& rng) {
  const EmitterShape& shape = settings.shape;
  const Vec3 direction = DrawDirection(settings, rng);
  if (shape.kind == EmitterShape::Kind::Box) {
    return {(Vec3{rng.Value(), rng.Value(), rng.Value()} - 0.5f) * shape.size, direction};
  }
  const Vec3 inside = settings.threeD ? rng.InsideSphere() : Vec3(rng.InsideCircle(), 0);
  const Vec3 outwards = Normalized(inside);
  // `size` holds the diameter, hence the half: a disc of radius 3 has size 6, and a point halfway
  // out lands at 1.5. A ring uses the normalized point, which puts it on the rim.
  return {(shape.kind == EmitterShape::Kind::Ring ? outwards : inside) * shape.size / 2.f,
          settings.spread >= 180 ? outwards : direction};
}

std::vector<Ref<ParticleSystem>> WithThoseBelow(ParticleSystem& top) {
  auto systems = top.node().GetAllInChildren<ParticleSystem>();
  // Drops whatever sits on the top node itself before `top` goes back in, so a second system on
  // that node is not included.
  std::erase_if(systems, [&](const auto& system) { return &system->node() == &top.node(); });
  systems.insert(systems.begin(), top);
  return systems;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings initial) : settings(std::move(initial)) {
  sortingLayer = settings.layer;
  sortingOrder = settings.order;
}

void ParticleSystem::Play() {
  for (const auto& system : WithThoseBelow(*this)) {
    if (system->emitting_ || !system->enabled() || !system->node().active()) continue;
    system->Begin();
    // At once, so that it can be moved and played again within the frame.
    if (system->running()) system->RunEmission(0);
  }
}

void ParticleSystem::PlayAt(Vec3 position) {
  node().SetPosition(position);
  Play();
}

void ParticleSystem::PlayAt(Vec2 position) { PlayAt(Vec3(position, node().position().z)); }

void ParticleSystem::Stop() {
  for (const auto& system : WithThoseBelow(*this)) system->emitting_ = false;
}

void ParticleSystem::Clear() {
  for (const auto& system : WithThoseBelow(*this)) system->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (!enabled() || !node().active()) return;
  // Lets `destroyWhenDone` work for a system that was fed by hand and not played.
  hasPlayed_ = true;
  for (int i = 0; i < count; ++i) AddParticle();
}

// The burst waits for the frame's end, so that whoever spawned or showed the node can still place and tint
// it.
void ParticleSystem::OnEnable() {
  Use<ParticleClock>().List(*this);
  if (settings.playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
  emitting_ = hasPlayed_ = false;
  particles_.clear();
}

void ParticleSystem::Begin() {
  emitting_ = burstDue_ = hasPlayed_ = true;
  time_ = -settings.delay.count();
  // So that even a touch of one frame shows a particle.
  owed_ = settings.rate > 0 ? 1 : 0;
  // Otherwise the way from the last play's position would count as travel, and births would be
  // strung out along it.
  lastPosition_.reset();
}

void ParticleSystem::Step() {
  // No last position means that no step has been completed since Begin. Running for the longest
  // lifetime fills in particles of all ages.
  if (settings.prewarm && emitting_ && !lastPosition_ && particles_.empty()) {
    for (float time = 0; time < settings.lifetime.high; time += kPrewarmStep) Simulate(kPrewarmStep);
    landings_.clear();
  }
  if (playing()) {
    Simulate(timing::Delta(settings.clock));
    lastPosition_ = node().position();
  }
  if (settings.destroyWhenDone && hasPlayed_ && !playing() &&
      std::ranges::none_of(node().GetAllInChildren<ParticleSystem>(), &ParticleSystem::playing)) {
    node().Destroy();
  }
  // The list is taken out first, since a listener may emit and so add landings; those wait for a
  // later step.
  for (Vec3 place : std::exchange(landings_, {})) collided(place);
}

void ParticleSystem::Simulate(float seconds) {
  // Old particles move before new ones are born, because AddParticle already moves a newborn by
  // its own share of the step.
  for (Particle& particle : particles_) Move(particle, seconds);
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (emitting_) RunEmission(seconds);
}

void ParticleSystem::RunEmission(float seconds) {
  time_ += seconds;
  if (time_ < 0) return;
  if (std::exchange(burstDue_, false)) Emit(settings.burst);
  if (seconds > 0) EmitAlongPath(seconds);

  if (!settings.duration) {
    // Only a bare burst ends by itself: a game may turn a rate down to nothing and up again.
    emitting_ = settings.rate > 0 || settings.ratePerUnit > 0 || settings.burst == 0;
  } else if (time_ >= settings.duration->count()) {
    // Subtracting keeps the overshoot, so rounds do not drift: with a duration of 2, a time of
    // 2.03 starts the next round at 0.03.
    time_ -= settings.duration->count();
    emitting_ = burstDue_ = settings.loop;
  }
}

void ParticleSystem::EmitAlongPath(float seconds) {
  owed_ += settings.rate * seconds;
  if (settings.ratePerUnit > 0 && lastPosition_ && WorldUnit() > 0) {
    owed_ += settings.ratePerUnit * glm::distance(*lastPosition_, node().position()) / WorldUnit();
  }
  const float count = std::min(std::floor(owed_), static_cast<float>(settings.maxParticles));
  // Keeps just the fraction: 3.4 owed adds 3 and leaves 0.4. Whatever exceeds `maxParticles` is
  // dropped and not saved up.
  owed_ -= std::floor(owed_);
  // A count of 3 gives lags of 2/3, 1/3 and 0, so the oldest is added first. A count of 0 starts
  // at -1 and skips the division.
  for (float left = count - 1; left >= 0; --left) AddParticle(left / count, seconds);
}

void ParticleSystem::AddParticle(float lag, float seconds) {
  if (std::ssize(particles_) >= settings.maxParticles) return;
  Rng& rng = Use<ParticleClock>().rng;
  const auto draw = [&rng](Varying value) { return rng.Range(value.low, value.high); };

  // Particles that follow are stored in the node's space and get its scale when drawn; the others
  // must take it now.
  const float unit = settings.followNode ? LocalUnit() : WorldUnit();
  Launch launch = DrawLaunch(settings, rng);
  launch.offset *= unit;
  if (!settings.followNode) {
    const Vec3 origin = Lerp(node().position(), lastPosition_.value_or(node().position()), lag);
    launch = {origin + node().TransformDirection(launch.offset), node().TransformDirection(launch.direction)};
  }
  Particle particle{
      .position = launch.offset,
      .velocity = launch.direction * draw(settings.speed) * unit,
      .size = draw(settings.size) * unit,
      .color = settings.colors.empty() ? color_ : color_ * rng.Pick(settings.colors),
      .angle = draw(settings.angle),
      .spin = draw(settings.spin),
      .tumble = draw(settings.tumble),
      .lifetime = draw(settings.lifetime),
      .unit = unit,
      .swayPhase = rng.Value(),
      .sprite = rng.Range(0, static_cast<int>(settings.sprites.size())),
  };
  if (particle.tumble != 0) particle.flip = rng.Range(0.f, 360.f);
  // Born a little in the past, so that a fast stream is even and not a row of clumps.
  Move(particle, lag * seconds);
  particles_.push_back(particle);
}

void ParticleSystem::Move(Particle& particle, float seconds) {
  particle.age += seconds;
  particle.angle += particle.spin * seconds;
  particle.flip += particle.tumble * seconds;
  particle.velocity.y -= settings.gravity * particle.unit * seconds;
  // Dividing cannot turn the velocity round, however long the step: drag 5 over 0.5 s divides by
  // 3.5, where multiplying by 1 - 2.5 would reverse it.
  particle.velocity /= 1 + settings.drag * seconds;
  particle.position += particle.velocity * seconds;
  if (settings.sway != 0) {
    const float swing = std::sin(kTau * (particle.swayPhase + particle.age * kSwaysPerSecond));
    // Shifts the place and not the velocity, so drag does not damp the sway and a streak does not
    // turn with it.
    particle.position.x += swing * settings.sway * particle.unit * seconds;
  }

  if (!settings.floor || settings.followNode || particle.position.y >= *settings.floor) return;
  particle.position.y = *settings.floor;
  // A particle that is already rising is lifted to the floor but does not count as landing.
  if (particle.velocity.y >= 0) return;
  const bool rests = -particle.velocity.y < kRestingSpeed * particle.unit;
  if (!rests) landings_.push_back(particle.position);
  // With a bounce of 0.3, falling at 4 becomes rising at 1.2, and sideways speed keeps 0.7 of
  // itself.
  particle.velocity *= Vec3(kFloorGrip, rests ? 0 : -settings.bounce, kFloorGrip);
  particle.spin *= kFloorGrip;
  particle.tumble *= kFloorGrip;
}

Template Effect(std::string name, ParticleSettings settings) {
  // Overrides whatever the caller set, since an effect that did not start or end by itself would
  // be left over.
  settings.playOnEnable = settings.destroyWhenDone = true;
  return {std::move(name),
          [settings = std::move(settings)](Node& node) { node.With<ParticleSystem>(settings); }};
}

}  // namespace kk
