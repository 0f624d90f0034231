#include "puzzle_pack/core/dialog_manager.h"

#include <algorithm>

#include "engine/input/input.h"
#include "puzzle_pack/core/audio.h"

namespace kk::puzzle_pack {

void DialogManager::Prune() {
  std::erase_if(m_childs, [](const DialogData& data) { return !data.child || !data.child->open(); });
}

void DialogManager::show(kit::Dialog& dialog, bool isIgnoreBack) {
  Prune();
  // A dialog already on the stack moves to the top rather than appear twice.
  std::erase_if(m_childs, [&](const DialogData& data) { return data.child.get() == &dialog; });
  // The pack's own pop: from half size past full and back, with the pack's sound, which its switch silences.
  dialog.SetPop(0.5f, 1.1f, 0.2s, 0.1s, false);
  dialog.Open();
  m_childs.push_back({dialog, isIgnoreBack});
  if (const Ref<AudioManagerConnect> audio = AudioManagerConnect::GetInstance())
    audio->PlayEffect("sound_eff_popup");
}

void DialogManager::Close(std::function<void()> callfunc) {
  Prune();
  if (m_childs.empty()) return;
  const Ref<kit::Dialog> top = m_childs.back().child;
  m_childs.pop_back();
  top->Close();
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
  for (const DialogData& data : m_childs) {
    if (data.child) data.child->node().SetActive(false);
  }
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

void DialogManager::OnFrame() {
  const bool onBackPage =
      std::ranges::any_of(backPages, [](const Ref<Node>& page) { return page && page->active(); });
  const bool ownsBack = IsShow() || onBackPage;
  // Decided a frame ahead, so that the app's own step back, which acts as the key goes down, stays away.
  if (backOwner_) backOwner_->SetEnabled(ownsBack);
  if (input::KeyUp(Key::Back) && ownsBack) AndroidBack();
}

}  // namespace kk::puzzle_pack
