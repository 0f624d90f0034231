#include "puzzle_pack/core/start_up.h"

#include "engine/core/timing.h"
#include "engine/tween/tween.h"
#include "puzzle_pack/bridge/java_invoke.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"

namespace kk::puzzle_pack {

void Main::OnCreate() {
  if (Configs::TG00301.size() == 0) Configs::LoadConfig();
  StartRecords();
  // The support library's messages need their receiver from the start.
  JavaInvokeCShape::GetInstance();
}

void Main::OnFrame() {
  GlobalTimer::GetInstance().Update(timing::RealDelta(), GM::GetInstance().GameId() != 0);
}

void Main::OnDestroy() { EndRecords(); }

void SplashConnect::OnCreate() {
  for (const Ref<ui::Image>& logo : {m_logo, m_logo2}) {
    if (!logo) continue;
    logo->node().SetActive(false);
    logo->Tint(kWhite.WithAlpha(0));
  }
}

void SplashConnect::OnStart() {
  if (m_logo) {
    m_logo->node().SetActive(true);
    tween::Fade(m_logo, 1, 1s).OnComplete(*this, [this] { m_isComplateAni = true; });
  } else {
    m_isComplateAni = true;
  }
  if (m_logo2) {
    m_logo2->node().SetActive(true);
    tween::Fade(m_logo2, 1, 1s);
  }
  load_ = scenes::LoadInBackground(kScene);
  if (load_) load_->allowActivation = false;
  Start(WaitForLoad());
}

Routine SplashConnect::WaitForLoad() {
  // The handle goes once the scene has loaded, or at once when there is no such scene.
  while (load_) {
    if (m_isComplateAni) load_->allowActivation = true;
    co_await NextFrame();
  }
}

}  // namespace kk::puzzle_pack
