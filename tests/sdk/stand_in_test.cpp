#include <thread>

#include "sdk/local/local_sdk.h"
#include "support/play_test.h"

namespace kk {
namespace {

using namespace testing;
using sdk::Outcome;
using StandInTest = PlayTest;

TEST_F(StandInTest, AnswersInTheNextFrameAsScriptedAndRecordsEveryCall) {
  sdk::LocalInAppReview& review = sdk::Local().inAppReview;
  std::vector<std::string> answers;
  const auto ask = [&] {
    review.RequestReviewFlow([&](const std::optional<sdk::ReviewInfo>& info) {
      answers.push_back(info ? info->token : "refused");
    });
  };
  ask();
  EXPECT_THAT(answers, IsEmpty()) << "an answer never comes within the call";
  Step();
  EXPECT_THAT(answers, ElementsAre("local"));

  answers.clear();
  // Four requests meet three outcomes: the first is refused, the second gets no answer at all, the
  // third succeeds and so does the fourth, which leaves three answers. The recorded total is five
  // because the earlier unscripted request counts too.
  review.Script("request", {Outcome::Fail, Outcome::Never, Outcome::Succeed});
  for (int i = 0; i < 4; ++i) ask();
  Step(2);
  EXPECT_THAT(answers, ElementsAre("refused", "local", "local")) << "the last outcome stays in force";
  EXPECT_THAT(review.Calls("request"), SizeIs(5));
  EXPECT_THAT(review.Calls("launch"), IsEmpty());
}

TEST_F(StandInTest, CanAnswerFromAnotherThread) {
  sdk::LocalAnalytics& analytics = sdk::Local().analytics;
  std::thread::id answeredOn;
  analytics.answersFromAnotherThread = true;
  analytics.CheckDependencies([&](sdk::DependencyStatus) { answeredOn = std::this_thread::get_id(); });
  Step();
  EXPECT_NE(answeredOn, std::thread::id());
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace kk
