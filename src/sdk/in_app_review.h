#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kk::sdk {

/// The store's permission to ask for one review.
struct ReviewInfo {
  std::string token;
};

/// The store's own review sheet. Answers may come on another thread: wrap the handlers in `OnMainThread`.
class InAppReview {
 public:
  virtual ~InAppReview() = default;
  /// Answers with none when the store refuses.
  virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool succeeded)> done) = 0;
};

InAppReview& inAppReview();

}  // namespace kk::sdk
