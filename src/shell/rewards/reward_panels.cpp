#include "shell/rewards/reward_panels.h"

#include "kit/dialog.h"
#include "kit/sounds.h"
#include "shell/canvas_order.h"
#include "shell/modal.h"
#include "shell/rewards/watch_ad_panel.h"

namespace kk::shell {
namespace {

struct Offer {
  kit::Dialog& dialog;
  ui::Button& watch;
};

/// With an empty `message`, the offer is all in the title.
Offer AddOffer(ui::Canvas& canvas, std::string name, std::string title, std::string message) {
  auto& dialog = kit::AddDialog(canvas, std::move(name), std::move(title));
  dialog.node().With<Modal>();
  dialog.AddPicture("shell/gift", 340);
  dialog.AddCloseButton();
  if (!message.empty()) dialog.AddMessage(std::move(message));
  return {dialog,
          kit::AddTextButton(dialog.body(), "Watch", "Watch ad", kit::Tone::Violet, "kit/icon_video")};
}

}  // namespace

RewardPanelController& RewardPanel() {
  Scene& scene = scenes::Active();
  if (const auto built = scene.FindFirst<RewardPanelController>(Search::All)) return *built;

  const Offer offer = AddOffer(ui::AddCanvas(scene, "Unlock Canvas", kScenePanelOrder), "Reward Panel",
                               "Unlock it!", "Watch one short ad, and it is yours to keep.");
  auto& panel = offer.dialog.node().With<RewardPanelController>();
  panel.rewardButton = offer.watch.OnClick(panel, &RewardPanelController::OnRewardADButtonPressed);
  panel.unlocked.Add(panel, [] { kit::PlaySound("kit/unlock"); });
  return panel;
}

unlcokVerify& AddLock(ui::NodeArg item) {
  auto& lock = kit::Clicky(ui::AddButton(item, "Lock").Stretch());
  // The lock's own node: the interface's selection follows whichever finger landed last.
  RewardPanelController& panel = RewardPanel();
  lock.OnClick(panel, [&panel, own = Ref<Node>(lock.node())] { panel.OnRewardButtonPressed(*own); })
      .node()
      .Tagged("1");
  kit::AddIconBadge(lock, "Padlock", "kit/icon_lock");
  return lock.With<unlcokVerify>();
}

void AddRewardServices(Scene& scene, Template noRewardNotice) {
  auto& canvas = ui::AddCanvas(scene, "WatchAdPanel", kPromptOrder);
  auto& prompt = canvas.node().With<WatchAdPanel>();
  // Each game says what the ad is for, in its own words and language: the prompt has no heading of its own.
  const Offer offer = AddOffer(canvas, "Reward Prompt", "", "");
  prompt.watchAdPanel = offer.dialog.node();
  prompt.descText = offer.dialog.title().Size(kit::Dialog::kContentWidth, 200);
  offer.watch.OnClick(prompt, &WatchAdPanel::OnWatchAd);
  offer.dialog.closed.Add(prompt, &WatchAdPanel::OnClose);

  scene.Add("NoRewardAdSpawner").With<NoRewardAdSpawner>().noRewardAdPanel = std::move(noRewardNotice);
}

}  // namespace kk::shell
