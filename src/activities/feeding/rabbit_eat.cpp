/*
 * Lets a finger carry a food to the rabbit's mouth, has it eaten there, and brings it home or
 * replaces it. Drag1 tests the food's position on each drag step it holds; inside the mouth, the
 * food's tag picks the tweens, whose callbacks Sound and Sound1 play the effects and call the food
 * back. Carrot adds to the shared val of GameManagerRabbitEat, and Eating polls that count each
 * frame to spawn the next bunch. They reach one another through the static Instance refs filled in
 * OnCreate, so a missing one makes a step do nothing.
 */
#include "activities/feeding/rabbit_eat.h"

#include <utility>

#include "engine/physics2d/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/behaviours/motion.h"
#include "shell/persistence.h"

namespace kk::feeding {
namespace {

/// A carrot is held upright, and lies on its side at home.
constexpr Vec3 kHeld{0, 0, 0};
constexpr Vec3 kLying{0, 0, 88};
constexpr Seconds kTurn = 0.3s;
constexpr Seconds kHome = 0.3s;
/// The other foods hop into the mouth and shrink away there.
constexpr Vec3 kHopTo{0, 0.8f, 0};
/// Carrots slide in between the lips.
constexpr Vec3 kCarrotIn{0.06f, 0.6f, 0};
/// Where a fresh bunch is made, far off to the left, for the slides to bring it in.
constexpr Vec3 kBunch[]{{-20, -2.14f, 0}, {-20, -2.57f, 0}, {-20, -3.01f, 0}};
constexpr float kBunchTurn = 88.43f;
constexpr int kCarrotsInABunch = 3;

/// Whether a point lies strictly within what the mouth covers, in x and y.
bool InMouth(const Node& mouth, Vec3 point) {
  const Ref<Renderer> picture = mouth.Get<Renderer>();
  if (!picture) return false;
  const Bounds bounds = picture->bounds();
  return bounds.min.x < point.x && point.x < bounds.max.x && bounds.min.y < point.y && point.y < bounds.max.y;
}

/// Sets the mouth chewing.
void Chew(const GameManagerRabbitEat& game) {
  // Switching the animator on is enough for one round: the one built by AddChewing switches itself
  // off near the end of its Chew state.
  if (!game.ball9) return;
  if (const Ref<Animator> chewing = game.ball9->Get<Animator>()) chewing->SetEnabled(true);
}

void Play(const Ref<ParticleSystem>& effect) {
  if (effect) effect->Play();
}

void PlayEatingSound() {
  const Ref<GameManagerRabbitEat> game = GameManagerRabbitEat::Instance;
  if (game && game->Eat) game->Eat->Play();
}

/// One of the faces of the scene's Eating.
void ShowFace(int index) {
  const Ref<GameManagerRabbitEat> game = GameManagerRabbitEat::Instance;
  const Ref<Eating> eating = Eating::Instance;
  // With too few faces in New, the present face stays.
  if (game && eating && index < std::ssize(eating->New)) game->ShowFace(eating->New[index]);
}

}  // namespace

void GameManagerRabbitEat::OnCreate() { shell::RegisterFirst(Instance, *this); }

void GameManagerRabbitEat::ShowFace(const Sprite& face) const {
  // Child order matters: the face has to be the first child added to the character, as
  // BuildRabbitEat does before the eyes and the mouth.
  if (!character || character->childCount() == 0) return;
  if (const Ref<SpriteRenderer> shown = character->child(0).Get<SpriteRenderer>()) shown->SetSprite(face);
}

void Drag1::OnPress() {
  held_ = true;
  OffsetDrag::OnPress();
  // Home is stored at the first press only. A later press can catch the food on its way back, and
  // would otherwise make that halfway point its home.
  if (!oncepostion) {
    Name = node().name();
    DefPos = node().position();
    oncepostion = true;
  }
  if (const Ref<GameManagerRabbitEat> game = GameManagerRabbitEat::Instance) {
    for (const Ref<Node>& eye : {game->Ball1, game->Ball2}) {
      if (const Ref<shell::LookAtScript> look = eye ? eye->Get<shell::LookAtScript>() : nullptr)
        look->target = game->Lookat;
    }
  }
  if (node().tag() == kCarrotTag) tween::Rotate(node(), kHeld, kTurn);
}

void Drag1::OnDrag() {
  // Swallowed clears held_, so further drag steps of the same press stop here and cannot start the
  // eating twice.
  if (!held_) return;
  OffsetDrag::OnDrag();
  const Ref<GameManagerRabbitEat> game = GameManagerRabbitEat::Instance;
  if (!game || !game->ball9 || !InMouth(*game->ball9, node().position())) return;

  if (node().tag() == kOtherFoodTag) {
    Swallowed();
    tween::Jump(node(), kHopTo, 1, 1, 0.5s);
    // The delay equals the length of the jump, so the food shrinks only after it has landed.
    tween::Scale(node(), 0, 0.5s).Delay(0.5s).OnStart(*this, &Drag1::Sound);
    ShowFace(0);
  } else if (node().tag() == kCarrotTag) {
    Swallowed();
    tween::Move(node(), kCarrotIn, 0.5s).OnComplete(*this, &Drag1::Sound1);
    ShowFace(1);
    // Carr destroys the carrot's node, so it comes last.
    if (const Ref<Carrot> carrot = node().Get<Carrot>()) carrot->Carr();
  }
}

void Drag1::OnRelease() {
  // After a swallow held_ is already false, and lifting the finger must not send the food home
  // against the eating tweens.
  if (!std::exchange(held_, false)) return;
  OffsetDrag::OnRelease();
  tween::Move(node(), DefPos, kHome);
  if (node().tag() == kCarrotTag) tween::Rotate(node(), kLying, kTurn);
}

// The food's own collider goes, and its drag stops until the food comes back. A food that should be taken
// again has a second collider.
void Drag1::Swallowed() {
  // A food fed for the second time has no box left, and this does nothing.
  if (const Ref<BoxCollider2D> grip = node().Get<BoxCollider2D>()) grip->Destroy();
  held_ = false;
  SetEnabled(false);
}

Ref<Node> Drag1::Returning() const {
  // Finds the food by the name stored at its first press and undoes the SetEnabled(false) of
  // Swallowed. The destroyed box is not put back.
  const Ref<Node> food = scenes::Active().Find(Name);
  if (food) {
    if (const Ref<Drag1> drag = food->Get<Drag1>()) drag->SetEnabled(true);
  }
  return food;
}

void Drag1::Sound() {
  const Ref<GameManagerRabbitEat> game = GameManagerRabbitEat::Instance;
  if (!game) return;
  PlayEatingSound();
  Play(game->EatP);
  Chew(*game);
  Play(game->Part);
  if (const Ref<Node> food = Returning()) {
    // Counted from this call, the move home runs from 1 s to 1.3 s and the growth from 1.4 s to
    // 1.7 s, so the food travels while shrunk and reappears at home.
    tween::Scale(food, 1, 0.3s).Delay(1.4s);
    tween::Move(food, DefPos, 0.3s).Delay(1s);
  }
  ShowFace(1);
}

void Drag1::Sound1() {
  const Ref<GameManagerRabbitEat> game = GameManagerRabbitEat::Instance;
  if (!game) return;
  Play(game->Part);
  Play(game->EatP);
  Chew(*game);
  if (const Ref<Node> food = Returning()) {
    tween::Scale(food, 1, 0.2s).Delay(0.4s);
    tween::Move(food, DefPos, 0.2s).Delay(0.4s);
    tween::Rotate(food, kLying, 0.2s).Delay(0.4s);
  }
  ShowFace(1);
}

void Carrot::Carr() {
  // A carrot without a SpriteRenderer is neither eaten nor counted, and its bunch would never
  // reach three.
  if (const Ref<SpriteRenderer> picture = node().Get<SpriteRenderer>()) {
    if (x < std::ssize(Sp)) picture->SetSprite(Sp[x]);
    ++x;
    PlayEatingSound();
    // One bite is the whole carrot.
    if (x >= 1) {
      tween::Fade(picture, 0, 0s).Delay(0.4s);
      node().Destroy();
      x = 0;
      if (const Ref<GameManagerRabbitEat> game = GameManagerRabbitEat::Instance) ++game->val;
    }
  }
}

void Carrot::Done() {
  const Ref<SpriteRenderer> picture = node().Get<SpriteRenderer>();
  if (!picture || Sp.size() < 2) return;
  picture->SetSprite(Sp[1]);
  tween::Fade(picture, 1, 0s).Delay(2s);
}

void Eating::OnCreate() { shell::RegisterFirst(Instance, *this); }

void Eating::OnFrame() {
  const Ref<GameManagerRabbitEat> game = GameManagerRabbitEat::Instance;
  // The test is for equality, so val has to rise one at a time from 0.
  if (!game || game->val != kCarrotsInABunch) return;
  const Template* bunch[]{&game->Carrot1, &game->Carrot2, &game->Carrot3};
  for (int i = 0; i < kCarrotsInABunch; ++i) {
    // Carrot1 starts at (-20, -2.14), and its own slide ends at x -3.3 on the same height; kBunch
    // and the templates must keep the same order.
    if (*bunch[i]) Spawn(*bunch[i], kBunch[i], Euler(0, 0, kBunchTurn), game->CarrotParent);
  }
  // Without this reset a new bunch would be spawned on every frame.
  game->val = 0;
}

void Eating::Rab() {
  if (Character) {
    tween::Rotate(Character, Vec3(0), 0s);
    // The hop lands on the origin, where BuildRabbitEat puts the rabbit; a character placed
    // elsewhere would be moved there.
    tween::Jump(Character, Vec3(0), 1.5f, 1, 1s);
  }
  if (Car) {
    for (Node& child : Car->children()) TweenPreset::Play(child);
  }
}

}  // namespace kk::feeding
