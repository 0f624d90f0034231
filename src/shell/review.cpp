#include "shell/review.h"

#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "services/ads/main_thread_dispatcher.h"
#include "shell/links.h"
#include "shell/persistence.h"

namespace kk::shell {
namespace {

constexpr char kReviewedKey[] = "ReviewDisplayed";
constexpr int kFirstGoodStar = 3;

}  // namespace

bool InAppReviewHandler::HasReviewed() { return store::GetInt(kReviewedKey) > 0; }

void InAppReviewHandler::OnCreate() {
  KeepLatest(instance, *this);
  scenes::Unloading().Add(*this, [this] { reviewPopup->SetActive(false); });
}

void InAppReviewHandler::ShowReviewPanel() {
  if (!HasReviewed()) reviewPopup->SetActive(true);
}

void InAppReviewHandler::GetUserReview(int value) {
  rating_ = value;
  for (int star = 0; star < std::ssize(Stars); ++star) Stars[star]->child(0).SetActive(star <= value);
}

void InAppReviewHandler::SubmitRating() {
  device::OpenLink(links::StoreListing());
  if (rating_ >= kFirstGoodStar) {
    store::SetInt(kReviewedKey, 1);
    RequestReview();
  }
  reviewPopup->SetActive(false);
}

void InAppReviewHandler::RequestReview() {
  sdk::inAppReview().RequestReviewFlow(OnMainThread(*this, &InAppReviewHandler::LaunchReview));
}

void InAppReviewHandler::LaunchReview(const std::optional<sdk::ReviewInfo>& info) {
  if (info) sdk::inAppReview().LaunchReviewFlow(*info, [](bool) {});
}

}  // namespace kk::shell
