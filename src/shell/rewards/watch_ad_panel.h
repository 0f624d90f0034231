#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/per_run.h"

namespace kk::ui {
class Text;
}

namespace kk::shell {

/// The persistent prompt that offers something for a rewarded ad. Games open it with OfferReward.
class WatchAdPanel final : public Component {
 public:
  static inline Ref<WatchAdPanel> instance;
  /// Raised with true as the prompt opens and false as it closes, for a board that must ignore taps
  /// meanwhile.
  static inline Event<bool>& Toggled = PerRun<Event<bool>>();

  Ref<Node> watchAdPanel;
  Ref<ui::Text> descText;
  /// What the prompt will say.
  std::string watchAdDesc;
  Ref<Node> prefab;

  /// `onReward` is a lambda or a member function of `owner`, and replaces any earlier one.
  template <class Owner, class Callable>
  void OnOpenWatchAdPanel(Owner& owner, Callable onReward) {
    watchAdComplete_.Clear();
    watchAdComplete_.Add(owner, std::move(onReward));
    Open();
  }

  void OnWatchAd();
  void OnClose();
  /// Destroys `prefab`, an object a scene hands the prompt to take away.
  void DelayDestroy() {
    if (prefab) prefab->Destroy();
  }

 private:
  void OnCreate() override;

  void Open();
  void Reward();

  Event<const std::string&> watchAdComplete_;
};

/// Opens the prompt. `onReward` runs once, if the player watches an ad to its end.
///
///   shell::OfferReward("Watch an Ad to Get 5 Hints", *this, &Hints::Refill);
template <class Owner, class Callable>
void OfferReward(std::string text, Owner& owner, Callable onReward) {
  if (!WatchAdPanel::instance) return;
  WatchAdPanel::instance->watchAdDesc = std::move(text);
  WatchAdPanel::instance->OnOpenWatchAdPanel(owner, std::move(onReward));
}

}  // namespace kk::shell
