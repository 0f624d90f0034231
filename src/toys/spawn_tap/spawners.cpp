/*
 * Runs tap games in which random things glide across the screen and pop under a finger. A spawner
 * takes its timing, range and target from its plan, and every tick of its timer sends off one
 * copy. A tap target looks up its pop sound and effect when it is created; a press then switches
 * it off, pops it and destroys its node. The two sides meet in the shell's shared Score, which the
 * spawner zeroes at the start and writes out each frame, and which scoring taps raise.
 */
#include "toys/spawn_tap/spawners.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "shell/behaviours/indicators.h"
#include "shell/shell.h"
#include "toys/spawn_tap/holders.h"

namespace kk::spawn_tap {
namespace {

constexpr char kPopAnimation[] = "Pop";

template <class Holder>
Ref<ui::Text> TextOf() {
  if (const Ref<Holder> holder = Holder::Instance) return holder->TextCount;
  return {};
}

}  // namespace

void Spawner::OnStart() {
  const SpawnPlan plan = Plan();
  Every(plan.first, plan.period, &Spawner::New);
  shell::GameManager::Instance.Score = 0;
}

void Spawner::OnFrame() {
  if (const Ref<ui::Text> text = ScoreText()) {
    text->SetText(fmt::format("Score: {}", shell::GameManager::Instance.Score));
  }
}

void Spawner::New() {
  const SpawnPlan plan = Plan();
  // Keeps the pick below inside the list: with fewer things than the plan names, nothing spawns at
  // all.
  if (static_cast<int>(Player.size()) < plan.kinds) return;
  // The integer range leaves out its upper end, hence the + 1: an ant's 5 to 6 becomes Range(5,
  // 7), which gives 5 or 6.
  const Vec3 at(rng::Range(-kSpawnSpan, kSpawnSpan),
                static_cast<float>(rng::Range(plan.startLow, plan.startHigh + 1)), 0);
  Node& copy = Spawn(Player[rng::Range(0, plan.kinds)], at);
  const Seconds glide{rng::Range(plan.glideLow, plan.glideHigh + 1)};
  tween::MoveY(copy, plan.targetY, glide).Ease(Ease::Linear);
  // Counted from the spawn, not from the glide's end: an ant gliding from 6 to -6 in 8 s goes at
  // -3, while a balloon has already reached its target.
  copy.Destroy(kLifetime);
}

Ref<ui::Text> BalloonGame::ScoreText() const { return TextOf<GameManagerBallon>(); }
Ref<ui::Text> BathGame::ScoreText() const { return TextOf<GameManagerBathtub>(); }
Ref<ui::Text> BrickGame::ScoreText() const { return TextOf<GameManagerBallon>(); }

void TapTarget::Take(const Ref<Node>& sound, const Ref<Node>& particles) {
  if (sound) BUBBLESOUND = sound->Get<AudioSource>();
  if (particles) ParticleObject = particles;
  // True only when both are there, so OnPress can use either one without a check of its own.
  PlaySound = BUBBLESOUND && ParticleObject;
}

void TapTarget::Show(Node& thing, const Sprite& picture) {
  if (!picture) return;
  if (const Ref<SpriteRenderer> look = thing.Get<SpriteRenderer>()) look->SetSprite(picture);
}

void Click::FindSources() {
  if (const Ref<GameManagerBallon> holder = GameManagerBallon::Instance)
    Take(holder->Bal, holder->BallonPopParticle);
}

void Click1::FindSources() {
  if (const Ref<GameManagerBallon> holder = GameManagerBallon::Instance)
    Take(holder->Bal, holder->BallonPopParticle);
}

void Click2::FindSources() {
  Scene& scene = scenes::Active();
  Take(scene.Find("Bal"), scene.Find("BubblePopParticles"));
}

void BathTubClick::FindSources() {
  if (const Ref<GameManagerBathtub> holder = GameManagerBathtub::Instance)
    Take(holder->Bal, holder->BallonPopParticle);
}

void TapTarget::OnPress() {
  if (!enabled()) return;
  const TapRules rules = Rules();
  Node& thing = node();
  if (rules.vibrates) shell::Vibrate();
  // Together with the check at the top, this keeps a second press from scoring again while a
  // delayed removal, such as the bath bubble's 0.1 s, runs.
  SetEnabled(false);
  if (rules.collider) {
    if (const Ref<Collider> collider = thing.Get<Collider>()) collider->SetEnabled(false);
    if (const Ref<Animator> animator = thing.Get<Animator>()) {
      animator->SetEnabled(true);
      animator->Play(kPopAnimation);
    }
  }
  if (rules.blink) {
    if (const Ref<shell::BlinkAnimation> blink = thing.Get<shell::BlinkAnimation>()) blink->SetEnabled(false);
  }
  Switch(thing);

  // It stays where the finger caught it.
  if (PlaySound || rules.alwaysStill) tween::Kill(thing);
  if (PlaySound) {
    ParticleObject->SetPosition(thing.position());
    if (const Ref<ParticleSystem> effect = ParticleObject->Get<ParticleSystem>()) effect->Play();
    // Targets can share one source, so a pop during another's sound lets that sound finish instead
    // of restarting it.
    if (!BUBBLESOUND->playing()) BUBBLESOUND->Play();
  }

  if (rules.removal > 0s) {
    thing.Destroy(rules.removal);
  } else {
    thing.Destroy();
  }
  if (rules.scores) ++shell::GameManager::Instance.Score;
}

}  // namespace kk::spawn_tap
