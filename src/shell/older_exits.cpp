/*
 * Button handlers that each end in one scene load, chosen by index, by name or as a reload; two of
 * them first play a sound or write a log line.
 */
#include "shell/older_exits.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "shell/scene_names.h"

namespace kk::shell {

void Home1::OnPress() {
  node().Get<AudioSource>()->Play();
  scenes::Load(kBootIndex);
}

void HomeScene::goBacktoHome() {
  Log("btn");
  scenes::Load(kMenuIndex);
}

void reloadScene::ReloadScene() { scenes::Load(kMenuIndex); }

void SetofParticles::Home() { scenes::Load(kOlderMenuScene); }
void SetofParticles::Replay() { scenes::Reload(); }
void SetofParticles::Back() { scenes::Load(kBootIndex); }

}  // namespace kk::shell
