#include "puzzle_pack/core/dialog_manager.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/audio.h"

namespace kk::puzzle_pack {
namespace {

Node& AddMask(Node& parent) { return ui::AddBox(parent, "Mask").Stretch().Touchable(false).node(); }

}  // namespace

Node* DialogManager::Layer() {
  if (!Instance) return nullptr;
  return Instance->m_parent ? Instance->m_parent.get() : &Instance->node();
}

void DialogManager::Open(Component& dialog, bool isIgnoreBack) {
  if (!Instance) return;
  if (const auto shown = dialog.node().Get<kit::Dialog>()) Instance->show(*shown, isIgnoreBack);
}

void DialogManager::CloseTop() {
  if (Instance) Instance->Close();
}

void DialogManager::Discard(const DialogData& data) {
  if (data.child) tween::Kill(&data.child->node());
  if (data.parent) {
    tween::Kill(data.parent);
    // Out of sight and out of reach at once; gone at the frame's end.
    data.parent->SetActive(false);
    data.parent->Destroy();
  }
}

void DialogManager::Prune() {
  std::erase_if(m_childs, [](const DialogData& data) {
    const bool gone = !data.child || !data.parent || !data.child->open();
    if (gone) Discard(data);
    return gone;
  });
}

void DialogManager::show(kit::Dialog& obj, bool isIgnoreBack) {
  Prune();
  Node& under = m_parent ? *m_parent : node();
  Node& mask = AddMask(under);
  obj.node().SetParent(&mask, Keep::LocalPose);
  // From half size to 1.1 in 0.2 s, then to 1 in 0.1 s; the pack's own sound below, which its switch
  // silences.
  obj.SetPop(0.5f, 1.1f, 0.2s, 0.1s, false);
  obj.node().SetActive(false);
  obj.Open();
  m_childs.push_back({&mask, obj, isIgnoreBack});
  // What a finger holds under the dialog is let go, not played on under it.
  ui::CancelTouches();
  if (const Ref<AudioManagerConnect> audio = AudioManagerConnect::GetInstance())
    audio->PlayEffect("sound_eff_popup");
}

void DialogManager::Close(std::function<void()> callfunc) {
  Prune();
  if (m_childs.empty()) return;
  const DialogData top = m_childs.back();
  m_childs.pop_back();
  Discard(top);
  if (callfunc) callfunc();
}

bool DialogManager::IsShow() {
  Prune();
  return !m_childs.empty();
}

bool DialogManager::isIgnoreBack() {
  Prune();
  return !m_childs.empty() && m_childs.back().isIgnoreBack;
}

kit::Dialog* DialogManager::Top() {
  Prune();
  return m_childs.empty() ? nullptr : m_childs.back().child.get();
}

int DialogManager::Count() {
  Prune();
  return static_cast<int>(m_childs.size());
}

void DialogManager::CloseAll() {
  for (const DialogData& data : m_childs) Discard(data);
  m_childs.clear();
}

void DialogManager::AndroidBack(const std::function<void()>& action) {
  if (IsShow()) {
    if (!isIgnoreBack()) Close();
  } else if (action) {
    action();
  }
}

void DialogManager::OnCreate() {
  Instance = this;
  backOwner_ = node().With<shell::BackKeyOwner>();
  backOwner_->SetEnabled(false);
}

void DialogManager::OnStart() {
  Node& mask = AddMask(m_parent ? *m_parent : node());
  mask.SetName("Spare Mask");
  mask.SetLocalPosition(Vec3(0));
  mask.SetActive(false);
  m_mask = mask;
}

void DialogManager::OnFrame() {
  const bool onBackPage =
      std::ranges::any_of(backPages, [](const Ref<Node>& page) { return page && page->active(); });
  const bool ownsBack = IsShow() || onBackPage;
  // Decided a frame ahead, so that the app's own step back, which acts as the key goes down, stays away.
  if (backOwner_) backOwner_->SetEnabled(ownsBack);
  // A press that a page has answered already is not a dialog's; one that finds a dialog is its alone.
  if (input::KeyUp(Key::Back) && ownsBack && !shell::BackKeyOwner::AnsweredNow()) {
    if (IsShow()) shell::BackKeyOwner::Answered();
    AndroidBack();
  }
}

}  // namespace kk::puzzle_pack
