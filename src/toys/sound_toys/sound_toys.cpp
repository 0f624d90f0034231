/*
 * Each frame, the analyser reads its source's output, splits it into frequency bands and folds
 * those into one colour, which the tinted meshes add to their own base. They find the analyser
 * through the static `instance`, set in OnCreate and read in their OnStart. The other toys work
 * from input: a ray cast through the held pointer finds an item or key by its tag, and slider or
 * press handlers do the rest. The item toy counts finished runs in a static that outlives the
 * scene reload.
 */
#include "toys/sound_toys/sound_toys.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "shell/behaviours/contacts.h"
#include "shell/scene_names.h"
#include "shell/shell.h"

namespace kk::sound_toys {
namespace {

/// Sums `bands[first]` to `bands[last]`, both included.
float Sum(std::span<const float> bands, int first, int last) {
  // `last` must be below the size of `bands`, as nothing checks it; a `first` beyond `last` gives
  // 0.
  float sum = 0;
  for (int i = first; i <= last; ++i) sum += bands[i];
  return sum;
}

/// What the pointer's ray meets first, within `reach`, in a frame in which the pointer is held.
Hit HeldHit(float reach = kAnyDistance) {
  const Ref<Camera> camera = Camera::Main();
  if (!input::PointerHeld() || !camera) return {};
  return physics3d::Raycast(camera->ScreenToRay(input::PointerPosition()), reach);
}

}  // namespace

// The song's colour ----------------------------------------------------------------------------------------

void MusicAnalyzer::Analyse(std::span<const float, kWindow> samples, std::span<float, kBands> bands) {
  // A sine of amplitude 1 in the middle of a band sums to 64, and 64 * 4 / 256 = 1; one of
  // amplitude 0.25 sums to 16, which gives 0.25 and, after the root, 0.5.
  constexpr int n = kWindow;
  // A Hann window, whose sum is n / 2: a sine of amplitude a gives a / 2 at its peak, so the sums are
  // doubled. The window is made once.
  static const auto kHann = [] {
    std::array<float, kWindow> hann{};
    for (int i = 0; i < n; ++i)
      hann[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n));
    return hann;
  }();
  std::array<float, kWindow> windowed;
  for (int i = 0; i < n; ++i) windowed[i] = samples[i] * kHann[i];
  for (int band = 0; band < kBands; ++band) {
    // Turns a unit phasor by the band's step from sample to sample, in place of a sine and a cosine each.
    const double angle = -2 * std::numbers::pi * band / n;
    const double stepRe = std::cos(angle), stepIm = std::sin(angle);
    double turnRe = 1, turnIm = 0, re = 0, im = 0;
    for (int i = 0; i < n; ++i) {
      re += windowed[i] * turnRe;
      im += windowed[i] * turnIm;
      // Held apart because the next line still needs the old `turnRe`.
      const double nextRe = turnRe * stepRe - turnIm * stepIm;
      turnIm = turnRe * stepIm + turnIm * stepRe;
      turnRe = nextRe;
    }
    // The square root of the magnitude, as the eye would have it: a quiet partial still shows.
    bands[band] = static_cast<float>(std::sqrt(std::hypot(re, im) * 4 / n));
  }
}

Color MusicAnalyzer::ColorOf(std::span<const float, kBands> bands, float sourceVolume) {
  // A source at volume 0 gets a factor of 0 instead of a division by zero, so the colour is then
  // opaque black.
  spectrumMultiply = sourceVolume > 0 ? 1 / sourceVolume : 0;
  // At full volume, bands of 0.4 and 0.3 give 0.7 * 1.2142857 = 0.85. Bands 0, 3, 4 and 26 to 35
  // feed no channel.
  red = Clamp01((bands[1] + bands[2]) * multiplyRed * spectrumMultiply);
  green = Clamp01(Sum(bands, 5, 25) * spectrumMultiply * multiplyGreen);
  blue = Clamp01(Sum(bands, 36, kBands - 1) * spectrumMultiply * multiplyBlue);
  return {red, green, blue, 1};
}

void MusicAnalyzer::OnCreate() {
  if (instance && instance.get() != this) {
    Log("Duplicated MusicAnalyzer gameObject was removed.");
    node().Destroy();
    return;
  }
  instance = *this;
  audio = node().Get<AudioSource>();
}

void MusicAnalyzer::OnStart() {
  if (!audio) return;
  audio->loop = true;
  audio->Play(Song);
}

void MusicAnalyzer::OnFrame() {
  // Comes before the check for a source, so it holds without one too. A volume of 0.001 is left as
  // it is.
  if (audio::Volume() == 0) audio::SetVolume(minVolume);
  if (!audio) return;
  std::array<float, kWindow> samples{};
  audio->GetOutputSamples(samples);
  Analyse(samples, spectrum);
  color = ColorOf(spectrum, audio->volume());
}

Color GetMusicColor::Blend(Color music) {
  newColor = {music.r + basicsColor.r, music.g + basicsColor.g, music.b + basicsColor.b,
              music.a + basicsColor.a};
  if (useRed) newColor.r = std::min(newColor.r, 1.f);
  if (useGreen) newColor.g = Clamp01(newColor.g);
  if (useBlue) newColor.b = Clamp01(newColor.b);
  // A channel that is switched off keeps its last value, which starts at 0, so the base colour
  // does not reach it either. Alpha is fixed at 1, since the sum of two opaque colours would be 2.
  color = {useRed ? newColor.r : color.r, useGreen ? newColor.g : color.g, useBlue ? newColor.b : color.b, 1};
  return color;
}

void GetMusicColor::OnStart() {
  // Looked up once: if there is no analyser yet, OnFrame does nothing and the mesh stays in its
  // base colour.
  analyzer = MusicAnalyzer::instance;
  if (const Ref<MeshRenderer> renderer = node().Get<MeshRenderer>()) {
    // The mesh gets a material of its own, so that tinting it leaves others that share the
    // original alone.
    renderer->SetMaterial(renderer->material().Clone());
    material = renderer->material();
  }
  if (material) material.SetColor(basicsColor);
}

void GetMusicColor::OnFrame() {
  if (!analyzer || !material) return;
  Blend(analyzer->color);
  material.SetColor(color);
  // Written every frame, black when off, so a change of `isEmissive` shows on the next one.
  material.SetColor("_EmissionColor", isEmissive ? color : Color{0, 0, 0, 1});
}

// The mixer ------------------------------------------------------------------------------------------------

void VolumeMixture::OnStart() {
  // Lets Onex hand the slider's value to the source unscaled.
  if (sLIDE) sLIDE->Range(0, 1);
}

void VolumeMixture::Onex() {
  shell::Vibrate();
  if (const Ref<AudioSource> source = node().Get<AudioSource>(); source && sLIDE) {
    source->SetVolume(sLIDE->value());
  }
  shell::GameFirebaseEvent::AsmrSoundClick(objectName ? objectName->name() : node().name());
}

void volume::OnStart() {
  if (Panel1) Start(Scroll());
}

Routine volume::Scroll() {
  co_await Wait(0.5s);
  float progress = 0;
  while (true) {
    // The glide takes two seconds: at 60 frames a second each adds 1/120. The last step may pass
    // 1, so the position is clamped and set before the loop ends.
    progress += timing::Delta() / 2;
    // Checked anew each time round, as the panel may go while the routine waits.
    if (!Panel1) co_return;
    if (const Ref<ui::ScrollView> view = Panel1->Get<ui::ScrollView>()) {
      view->SetNormalizedPosition(Vec2(Clamp01(progress)));
    }
    if (progress >= 1) co_return;
    co_await NextFrame();
  }
}

// The colour toy -------------------------------------------------------------------------------------------

void ColorScript::OnFrame() {
  if (!shell::CanPlay()) return;
  const Hit hit = HeldHit(100);
  if (hit.Tagged("Player")) Reach(*hit.node);
}

void ColorScript::Reach(Node& item) {
  shell::Vibrate();
  if (const Ref<Animator> animator = item.Get<Animator>()) animator->SetEnabled(true);
  // Without its collider the item is no longer met by the ray; otherwise a finger resting on it
  // would count it again every frame.
  if (const Ref<BoxCollider3D> box = item.Get<BoxCollider3D>()) box->SetEnabled(false);
  ++counter;
  tween::PunchScale(item, Vec3(0.1f), 0.2s, {.vibrations = 1, .elasticity = 0.00001f})
      .Ease(Ease::InOutBounce);
  if (WrapParticles) WrapParticles->SetPosition(item.position());

  PlayNote();

  Log("{}", counter);
  if (counter == kItems) {
    // The first finished run raises `complete` from 1 to 2; each later one finds it at 2 and asks
    // for an ad.
    if (complete == 2) {
      shell::AskForAd();
    } else {
      ++complete;
    }
    Log("{}", kItems);
    After(4s, [] { scenes::Reload(); });
  }
}

void ColorScript::PlayNote() {
  if (!manager || manager->Sounds.empty()) return;
  const std::vector<AudioClip>& notes = manager->Sounds[randomCombinationNumber].MainSounds;
  if (shell::SoundOn() && MultiSoundsSource && soundPlay < std::ssize(notes)) {
    MultiSoundsSource->clip = notes[soundPlay];
    // A copy of the template source as it now stands, which plays its note and goes three seconds later.
    const AudioSource& source = *MultiSoundsSource;
    const Template copy{source.node().name(),
                        [clip = source.clip, volume = source.volume(), group = source.group](Node& note) {
                          note.With<AudioSource>(clip, volume).InGroup(group).Play();
                          note.With<shell::DestoyParticles>();
                        }};
    Spawn(copy, source.node().position());
  }
  // The tune moves on even with the sound off. With three notes, the third call brings `soundPlay`
  // to 3, so a tune is drawn again, perhaps the same one, and starts from its first note.
  if (++soundPlay >= std::ssize(notes)) {
    randomCombinationNumber = rng::Range(0, static_cast<int>(manager->Sounds.size()));
    soundPlay = 0;
  }
}

// The mouse ------------------------------------------------------------------------------------------------

void CalculatorScript::OnFrame() {
  const Hit hit = HeldHit();
  if (!hit || !click) return;
  void (CalculatorScript::*followUp)() = nullptr;
  if (hit.Tagged("leftclick")) {
    followUp = &CalculatorScript::Increase;
  } else if (hit.Tagged("rightclick")) {
    followUp = &CalculatorScript::Decrease;
  } else {
    return;
  }
  shell::Vibrate();
  tween::Scale(hit.node, 1.02f, 0.2s).Ease(Ease::OutBounce).OnComplete(*this, followUp);
  // One flag serves both keys, so neither responds until the press has finished its 0.2 seconds
  // and the follow-up re-arms it. A pointer that stays on a key therefore presses it again and
  // again.
  click = false;
  if (ClickSound) ClickSound->Play();
}

void CalculatorScript::Increase() {
  // The key eases back while the next press is already allowed; re-arming does not depend on
  // `clickLeft` being set.
  if (clickLeft) tween::Scale(clickLeft, 1, 0.2s);
  click = true;
}

void CalculatorScript::Decrease() {
  if (clickRight) tween::Scale(clickRight, 1, 0.2s);
  click = true;
}

void CalculatorScript::PlaySound() {
  // With no sounds, or an empty entry picked, the press still vibrates.
  if (!CalucaltorSound.empty()) {
    if (const Ref<AudioSource>& sound = rng::Pick(CalucaltorSound)) sound->Play();
  }
  shell::Vibrate();
}

void CalculatorScript::Home() { scenes::Load(shell::kMenuIndex); }

void CalculatorScript::Replay() { scenes::Reload(); }

void MouseWheel::OnPress() {
  // Does not look at `click`, so the wheel answers even while a key is going down.
  if (mouse) mouse->PlaySound();
}

}  // namespace kk::sound_toys
