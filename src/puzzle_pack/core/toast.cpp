/*
 * Shows short messages that stack up and fade, and gives developers a column of log lines and a
 * frame rate. ToastManager::Show passes a message to the live manager, which builds a pill, puts
 * it at the front of its list and slides every toast to the slot of its place there. Each toast
 * then fades by itself, leaves the list through its callback and destroys its node.
 */
#include "puzzle_pack/core/toast.h"

#include <fmt/format.h>

#include "engine/core/timing.h"
#include "engine/tween/tween.h"
#include "engine/ui/debug_label.h"
#include "kit/theme.h"
#include "puzzle_pack/core/language.h"

namespace kk::puzzle_pack {
namespace {

constexpr float kGap = 10;

}  // namespace

float ToastConnect::Height() const { return image ? image->size().y : 0; }

void ToastConnect::InitToast(const std::string& str, std::function<void()> callback) {
  if (text) text->SetText(str);
  FadeOut(std::move(callback));
}

// Gone 2.5 seconds after it starts. Without an image or a text nothing is scheduled, so the
// callback is not called and the node stays.
void ToastConnect::FadeOut(std::function<void()> callback) {
  if (!image || !text) return;
  Sequence(*this)
      .Wait(0.5s)
      .Then(tween::Fade(*image, 0, 2s))
      .With(tween::Fade(*text, 0, 2s))
      .Call(*this,
            [this, callback = std::move(callback)] {
              // The callback comes before Destroy, so that the manager can still find this toast
              // in its list by reference.
              if (callback) callback();
              node().Destroy();
            })
      .InRealTime();
}

// The target is measured from the parent, not from the present place, so repeated calls do not add
// up: a pill 130 high goes to 280 for slot 2.
void ToastConnect::Move(Seconds speed, int targetPos) {
  tween::MoveLocalY(&node(), (Height() + kGap) * static_cast<float>(targetPos), speed).InRealTime();
}

void ToastManager::OnCreate() { m_instance = this; }

void ToastManager::Show(std::string msg, bool isID) {
  if (!m_instance) return;
  if (isID) msg = Language::GetText(msg);
  m_instance->CreatToast(msg);
}

void ToastManager::CreatToast(const std::string& msg) {
  if (!m_parent) return;
  auto& pill =
      ui::AddImage(*m_parent, "Toast", "kit/rounded").Tint(kit::kInk.WithAlpha(0.94f)).Touchable(false);
  pill.Size(860, 130);
  auto& label = ui::AddText(pill, "Notice", "", 44).Width(780).Touchable(false);
  auto& toast = pill.node().With<ToastConnect>();
  toast.image = pill;
  toast.text = label;
  // The front of the list is the lowest slot; ToastMove below then moves the older toasts one slot
  // up.
  ToastList.insert(ToastList.begin(), &toast);
  toast.InitToast(msg, [this, view = Ref<ToastConnect>(&toast)] { std::erase(ToastList, view); });
  ToastMove(0.2s);
}

// Toasts already destroyed are dropped first, as they could not be moved and would take up a slot.
void ToastManager::ToastMove(Seconds speed) {
  std::erase_if(ToastList, [](const Ref<ToastConnect>& toast) { return !toast; });
  for (int i = 0; i < std::ssize(ToastList); ++i) ToastList[i]->Move(speed, i + 1);
}

ToastManager& AddToasts(ui::NodeArg canvas) {
  auto& place = ui::AddBox(canvas, "Toasts").Size(0, 0).Anchor(ui::Bottom, {0, 300}).Touchable(false);
  auto& manager = place.node().With<ToastManager>();
  manager.m_parent = place.node();
  return manager;
}

namespace debug {

void Log::OnCreate() { m_instance = this; }

// Lines run downwards: below one at 300 whose text is 40 high, the next is placed at 300 - 40 - 10
// = 250. The first line, or one after a destroyed line, starts at 300.
void Log::Add(const std::string& log) {
  float y = 300;
  if (!m_texts.empty() && m_texts.back()) {
    const ui::Text& last = *m_texts.back();
    y = last.node().localPosition().y - last.preferredSize().y - 10;
  }
  if (!m_assetText) {
    m_assetText = {"Line", [](Node& line) { ui::AddText(line, "Text", "", 32).Touchable(false); }};
  }
  Node& made = Spawn(m_assetText, &node());
  Ref<ui::Text> found = made.GetInChildren<ui::Text>();
  if (!found) return;
  ui::Text& line = *found;
  line.SetText(log);
  line.node().SetLocalPosition(Vec3(-300, y, 0));
  line.node().SetLocalScale(Vec3(1));
  m_texts.emplace_back(&line);
}

void ShowFPS::OnStart() {
  i_Frames = 0;
  f_LastInterval = timing::Now(Clock::Real);
}

void ShowFPS::OnFrame() {
  ++i_Frames;
  const double now = timing::Now(Clock::Real);
  // Divides by the time that really passed, which can exceed the interval: 33 frames in 0.55
  // seconds make 60. Until the first interval ends the rate reads 0.
  if (now > f_LastInterval + f_UpdateInterval) {
    f_Fps = static_cast<float>(i_Frames / (now - f_LastInterval));
    i_Frames = 0;
    f_LastInterval = now;
  }
}

std::string ShowFPS::Label() const { return fmt::format("FPS:{:.2f}", f_Fps); }

void ShowFPS::OnLateFrame() { ui::DebugLabel(Rect{{0, 100}, {200, 300}}, Label(), 28); }

}  // namespace debug

}  // namespace kk::puzzle_pack
