/*
 * Switches between the toy's sections and runs the smaller ones: the calm-sound mixer, the soap
 * foam and the bubble pops. A button's position in the bottom row selects a section, which is
 * shown by activating its nodes and deactivating the others. The shared game state is set as the
 * menu opens and closes, and the blob's input reads it to know when to respond. The mixer ties
 * clip, source, row and slider together by one index.
 */
#include "toys/slime/sections.h"

#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/ui/button.h"

namespace kk::slime {

void GameController1::OnStart() {
  windowed = false;
  BackToSlime();
}

// Hides before it shows, so a node in both lists ends up active. Empty references are skipped.
void GameController1::Show(std::initializer_list<Ref<Node>> shown, std::initializer_list<Ref<Node>> hidden) {
  for (const Ref<Node>& node : hidden) {
    if (node) node->SetActive(false);
  }
  for (const Ref<Node>& node : shown) {
    if (node) node->SetActive(true);
  }
}

void GameController1::BackToSlime() { Show({slimeObject, slimeScrollView}, {}); }

// Like its siblings below, names every other section's nodes to hide, so a new section has to be
// added to each of these lists.
void GameController1::SetShapesGame() {
  Show({gameParent},
       {slimeObject, slimeScrollView, soapParent, soapBubblesParent, wrapBubblesParent, resetWrapButton});
}

void GameController1::SetSoapCutting() {
  Show({soapParent},
       {slimeObject, slimeScrollView, gameParent, soapBubblesParent, wrapBubblesParent, resetWrapButton});
}

void GameController1::SetSoapBubbles() {
  Show({soapBubblesParent},
       {slimeObject, slimeScrollView, gameParent, soapParent, wrapBubblesParent, resetWrapButton});
}

void GameController1::SetBubblePop() {
  Show({wrapBubblesParent, resetWrapButton},
       {slimeObject, slimeScrollView, gameParent, soapParent, soapBubblesParent});
}

void GameController1::NextGame() {
  if (state == 0) {
    Show({gameParent}, {slimeObject, slimeScrollView, soapParent});
    state = 1;
  } else if (state == 1) {
    Show({soapParent}, {slimeObject, slimeScrollView, gameParent});
    state = 2;
  } else {
    Show({slimeObject, slimeScrollView}, {gameParent, soapParent});
    state = 0;
  }
}

void GameController1::FullscreenButton() {
  // The flag tells which layout is showing, so the clip played is the opposite one: the first
  // press, with the flag false, plays "Windowed". The strings must match the clip names registered
  // on the animator.
  GAME->Play(windowed ? "Fullscreen" : "Windowed");
  windowed = !windowed;
}

void GameController1::ShowMenu() {
  MENU->Play("Open");
  // Any state but GAME makes Raycaster::OnFrame stop the squish loop and ignore presses.
  gameState = GameState::MENU;
}

void GameController1::ShowGameFromMenu() {
  MENU->Play("Close");
  gameState = GameState::GAME;
}

void BottomScroll::OnStart() {
  const std::vector<Ref<ui::Button>> buttons = buttonsParent->GetAllInChildren<ui::Button>();
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    buttons[i]->OnClick(*this, [this, i] { SetGame(i); });
  }
}

void BottomScroll::SetGame(int gameIndex) {
  // The cases follow the order in which the buttons were added to the row: the third button,
  // "soap", arrives as 2. Reordering the row means reordering these; an index past the last case
  // does nothing.
  switch (gameIndex) {
    case 0: gameController->BackToSlime(); break;
    case 1: gameController->SetShapesGame(); break;
    case 2: gameController->SetSoapCutting(); break;
    case 3: gameController->SetSoapBubbles(); break;
    case 4: gameController->SetBubblePop(); break;
    default: break;
  }
}

void SoundContainer::Configure(Sprite soundSprite, const std::string& soundName) {
  if (soundSprite && soundImage) soundImage->SetSprite(std::move(soundSprite));
  if (soundNameText) soundNameText->SetText(soundName);
}

Routine SoundContainer::FitToPicture() {
  co_await NextFrame();
  const Ref<ui::Image> picture = node().Get<ui::Image>();
  const Ref<ui::Box> box = node().Get<ui::Box>();
  if (!picture || !box) co_return;
  const Vec2 pixels = picture->sprite().pixelSize();
  if (pixels.x <= 0) co_return;
  // Keeps the width and takes the height from the picture's proportions: a box 800 wide with a 400
  // by 100 picture becomes 200 high. The check above keeps a zero width out of the division.
  box->SetSize({box->size().x, box->size().x * pixels.y / pixels.x});
}

void AmbientManager::OnStart() {
  for (int i = 0; i < static_cast<int>(clips.size()); ++i) {
    auto& source = node().Add("Source_" + std::to_string(i)).With<AudioSource>(clips[i], 0.f);
    source.loop = true;
    source.Play();
    sources.emplace_back(source);
  }
  for (int i = 0; i < static_cast<int>(clips.size()); ++i) {
    Node& row = Spawn(soundContainerPrefab, soundsParentContent);
    auto& container = *row.Get<SoundContainer>();
    // Stored before the handler is attached, and after all sources exist, because ChangeVolume
    // looks up both lists by this index.
    volumeSliders.push_back(container.volumeSlider);
    container.volumeSlider->onChanged.Add(*this, [this, i](float) { ChangeVolume(i); });
    // Pictures and names may be fewer than the clips: with five clips and four names, the fifth
    // row gets an empty name.
    container.Configure(i < static_cast<int>(soundSprites.size()) ? soundSprites[i] : Sprite{},
                        i < static_cast<int>(clipsNames.size()) ? clipsNames[i] : std::string{});
  }
}

void AmbientManager::ChangeVolume(int sliderIndex) {
  const Ref<AudioSource>& source = sources.at(sliderIndex);
  if (!source->playing()) source->Play();
  source->SetVolume(volumeSliders.at(sliderIndex)->value());
}

// The mix fades geometrically, a tenth a frame, and ends silent.
Routine AmbientManager::ClearSoundsCoroutine() {
  for (bool loud = true; loud;) {
    loud = false;
    for (int i = 0; i < static_cast<int>(volumeSliders.size()); ++i) {
      ui::Slider& slider = *volumeSliders[i];
      if (slider.value() > 0.01f) {
        loud = true;
        slider.SetValue(slider.value() - slider.value() / 10);
      } else {
        // Taking a tenth away never reaches zero, so the last step snaps. From 1, a slider needs
        // 44 steps to fall below 0.01 and is zeroed on the next pass.
        slider.SetValue(0);
      }
      ChangeVolume(i);
    }
    if (loud) co_await NextFrame();
  }
}

void SoapRaycast::OnFrame() {
  if (input::PointerUp()) {
    StopFoam();
    return;
  }
  if (!input::PointerHeld()) return;
  // A finger put down is measured from where it lands, not from where the last one lifted: pressed still
  // somewhere else on the bar, it makes no foam.
  if (input::PointerDown()) previousPos = Vec3(input::PointerPosition(), 0);
  const Hit hit = Pick(input::PointerPosition());
  if (hit && hit.node->tag() == "Soap") {
    actualPos = Vec3(input::PointerPosition(), 0);
    // Foam needs rubbing, not just touching: the pointer must cover at least the threshold, in
    // screen units, since its last frame on the bar.
    if (glm::distance(actualPos, previousPos) < emissionThreshold) {
      StopFoam();
    } else if (!emitting) {
      soapParticles->Play();
      emitting = true;
    }
    soapParticles->node().SetPosition({hit.point.x, hit.point.y, -0.5f});
    previousPos = actualPos;
  } else if (soapParticles->playing()) {
    StopFoam();
  }
}

void SoapRaycast::StopFoam() {
  soapParticles->Stop();
  // Cleared along with the stop, or the next rub would take the foam as already running and never
  // call Play.
  emitting = false;
}

void ParticleSound::OnStart() {
  if (const Ref<ParticleSystem> system = node().Get<ParticleSystem>()) {
    system->collided.Add(*this, [this](Vec3) {
      // The check keeps the random pick from drawing on an empty list; where the particle hit is
      // ignored.
      if (!collisionSounds.empty()) rng::Pick(collisionSounds)->Play();
    });
  }
}

}  // namespace kk::slime
