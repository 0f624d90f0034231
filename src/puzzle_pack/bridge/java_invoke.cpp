/*
 * Turns a message's method name into a run of whichever callback the last show or share call left
 * on the one receiver. The callbacks are read when the message arrives, not when the ad or share
 * began.
 */
#include "puzzle_pack/bridge/java_invoke.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "puzzle_pack/core/toast.h"

namespace kk::puzzle_pack {

Ref<JavaInvokeCShape> JavaInvokeCShape::GetInstance() {
  // Nothing here assigns the new receiver: OnCreate stores it in `m_instance`, which the return
  // below then hands out.
  if (!m_instance) {
    Node& holder = scenes::Active().Add(kObjectName);
    holder.MakePersistent();
    holder.With<JavaInvokeCShape>();
  }
  return m_instance;
}

void JavaInvokeCShape::OnCreate() { m_instance = *this; }

void JavaInvokeCShape::OnAdsComplateCallback(const std::string& /*channel*/) {
  // A copy: what runs may leave the next pair.
  if (const auto handle = OnAdsComplateHandle) handle();
}

void JavaInvokeCShape::OnAdsCancelCallback(const std::string& /*channel*/) {
  if (const auto handle = OnAdsCancelHandle) handle();
}

void JavaInvokeCShape::OnShareSuccess(const std::string& /*channel*/) {
  // The toast comes first and does not depend on a callback having been left.
  ToastManager::Show("share sucess", false);
  if (const auto handle = OnShareHandle) handle();
}

void JavaInvokeCShape::Receive(std::string_view methodName, const std::string& channel) {
  if (methodName == "OnAdsComplateCallback") {
    OnAdsComplateCallback(channel);
  } else if (methodName == "OnAdsCancelCallback") {
    OnAdsCancelCallback(channel);
  } else if (methodName == "OnShareSuccess") {
    OnShareSuccess(channel);
  } else {
    LogError("JavaInvokeCShape has no {}", methodName);
  }
}

}  // namespace kk::puzzle_pack
