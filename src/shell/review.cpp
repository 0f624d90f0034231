/*
 * Builds the rating dialog and carries a rating from the stars to the store. A tap on a star keeps
 * its index and repaints the row. Submit opens the store listing, and a good rating also saves the
 * reviewed flag and starts a request in two steps, first for a ReviewInfo and then for the sheet.
 * ShowReviewPanel checks that flag, so the dialog no longer opens once it is set.
 */
#include "shell/review.h"

#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "kit/dialog.h"
#include "services/ads/main_thread_dispatcher.h"
#include "shell/canvas_order.h"
#include "shell/links.h"
#include "shell/modal.h"
#include "shell/persistence.h"
#include "shell/sound/sound_manager.h"

namespace kk::shell {
namespace {

constexpr char kReviewedKey[] = "ReviewDisplayed";
constexpr int kStarCount = 5;
// Counted from 0, as the ratings are: 3 is the fourth star, so four or five stars count as good.
constexpr int kFirstGoodStar = 3;

Node& AddStar(ui::Row& row, InAppReviewHandler& handler, int index) {
  auto& star = ui::AddButton(row, fmt::format("Star {}", index + 1), "shell/star_empty");
  ui::AddImage(star, "Filled", "shell/star_filled").Hidden();
  star.OnClick(handler, &InAppReviewHandler::clickSound);
  return star.OnClick(handler, [&handler, index] { handler.GetUserReview(index); }).node();
}

}  // namespace

void AddReviewPrompt(Scene& scene) {
  auto& canvas = ui::AddCanvas(scene, "InAppReviewHandler", kPromptOrder);
  auto& handler = canvas.node().With<InAppReviewHandler>();
  auto& dialog = kit::AddDialog(canvas, "Rating Prompt", "Feeling calmer?");
  handler.reviewPopup = dialog.node();
  // The back key closes it, rather than taking the app a step back behind it.
  dialog.node().With<BackKeyCloses>().cross = dialog.AddCloseButton();
  dialog.AddPicture("shell/mascot");
  dialog.AddMessage("Tell us how you like Knickknack.");
  auto& row = dialog.AddRow("Stars").Spacing(8);
  // The order matters, because GetUserReview compares a star's position in Stars with the index
  // that was tapped.
  for (int i = 0; i < kStarCount; ++i) handler.Stars.emplace_back(AddStar(row, handler, i));
  kit::AddTextButton(dialog.body(), "Submit", "Submit").OnClick(handler, &InAppReviewHandler::SubmitRating);
}

bool InAppReviewHandler::HasReviewed() { return store::GetInt(kReviewedKey) > 0; }

void InAppReviewHandler::OnCreate() {
  KeepLatest(instance, *this);
  // KeepLatest has made the canvas persistent, so an open dialog would otherwise stay up over the
  // next scene.
  scenes::Unloading().Add(*this, [this] { reviewPopup->SetActive(false); });
}

void InAppReviewHandler::ShowReviewPanel() {
  if (!HasReviewed()) reviewPopup->SetActive(true);
}

void InAppReviewHandler::GetUserReview(int value) {
  rating = value;
  // With a value of 2, stars 0 to 2 show their filled picture, and stars 3 and 4 hide it.
  for (int star = 0; star < std::ssize(Stars); ++star) Stars[star]->child(0).SetActive(star <= value);
}

void InAppReviewHandler::SubmitRating() {
  device::OpenLink(storeListing);
  if (rating >= kFirstGoodStar) {
    store::SetInt(kReviewedKey, 1);
    RequestReview();
  }
  reviewPopup->SetActive(false);
}

void InAppReviewHandler::clickSound() {
  if (AudioManager::instance) AudioManager::instance->clickSound();
}

void InAppReviewHandler::RequestReview() {
  _reviewManager = &sdk::inAppReview();
  _reviewManager->RequestReviewFlow(OnMainThread(*this, &InAppReviewHandler::LaunchReview));
}

void InAppReviewHandler::LaunchReview(const std::optional<sdk::ReviewInfo>& info) {
  // An empty info means that the store gave no permission, and the request ends here without a
  // sheet.
  if (!info || !_reviewManager) return;
  _playReviewInfo = info;
  _reviewManager->LaunchReviewFlow(*_playReviewInfo, OnMainThread(*this, &InAppReviewHandler::ReviewEnded));
}

void InAppReviewHandler::ReviewEnded(bool) { _playReviewInfo.reset(); }

}  // namespace kk::shell
