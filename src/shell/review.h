#pragma once

#include <optional>
#include <vector>

#include "engine/core/scene.h"
#include "sdk/in_app_review.h"
#include "shell/links.h"

namespace kk::shell {

/// The persistent rating prompt. A good rating leads on to the store's own review sheet.
class InAppReviewHandler final : public Component {
 public:
  static inline Ref<InAppReviewHandler> instance;

  /// The first child of each is its filled picture.
  std::vector<Ref<Node>> Stars;
  Ref<Node> reviewPopup;
  /// The app's page in the store, opened by every rating.
  std::string storeListing = links::StoreListing();
  /// The star last tapped, from 0.
  int rating = 0;
  /// The store's review service of the running request, and the permission it gave, held while its review
  /// sheet is up.
  sdk::InAppReview* _reviewManager = nullptr;
  std::optional<sdk::ReviewInfo> _playReviewInfo;

  /// Whether a good rating was submitted, after which the prompt stays away.
  static bool HasReviewed();

  void ShowReviewPanel();
  /// Fills the stars up to the one of this index.
  void GetUserReview(int value);
  void SubmitRating();
  void RequestReview();
  void clickSound();

 private:
  void OnCreate() override;
  void LaunchReview(const std::optional<sdk::ReviewInfo>& info);
  void ReviewEnded(bool succeeded);
};

/// For the boot scene.
void AddReviewPrompt(Scene& scene);

}  // namespace kk::shell
