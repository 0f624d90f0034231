/*
 * Queues messages and shows them one at a time: each request is appended, and the next is taken
 * only when none is up. A toast fades in, stays for its time, fades out and then starts the one
 * behind it, so the queue drains itself.
 */
#include "arcade/knife/toast.h"

#include "arcade/knife/framework.h"
#include "engine/tween/tween.h"

namespace kk::knife {
namespace {

constexpr float kTextRoom = 30;
constexpr Seconds kFadeTime = 0.25s;

}  // namespace

void Toast::OnCreate() {
  instance = this;
  ShowChildren(false);
}

void Toast::ShowChildren(bool shown) {
  for (Node& child : node().children()) child.SetActive(shown);
}

void Toast::ShowMessage(std::string msg, Seconds time) {
  queue_.push_back({std::move(msg), time});
  ShowOldestToast();
}

void Toast::ShowOldestToast() {
  if (isShowing || queue_.empty()) return;
  const Message oldest = queue_.front();
  queue_.pop_front();
  Show(oldest);
}

void Toast::Show(const Message& message) {
  SetMessage(message.msg);
  ShowChildren(true);
  auto& group = node().Ensure<ui::Group>();
  group.SetAlpha(0);
  tween::Fade(group, 1, kFadeTime);
  After(message.time, &Toast::Hide);
  isShowing = true;
}

void Toast::SetMessage(std::string msg) {
  messageTransform->SetText(std::move(msg));
  // The text measures itself once it has been laid out.
  Timer::Schedule(*this, 0s,
                  [this] { backgroundTransform->Width(messageTransform->preferredSize().x + kTextRoom); });
}

void Toast::Hide() {
  tween::Fade(node().Ensure<ui::Group>(), 0, kFadeTime);
  // The 1s wait outlasts the 0.25s fade, so the children are switched off once they have faded,
  // and the next toast begins a second after this one starts to leave.
  After(kHidingTime, &Toast::CompleteHiding);
}

void Toast::CompleteHiding() {
  ShowChildren(false);
  isShowing = false;
  ShowOldestToast();
}

}  // namespace kk::knife
