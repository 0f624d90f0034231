#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace kk::puzzle_pack {

/// Receives the support library's messages and runs what the last ad or share call left for them.
class JavaInvokeCShape final : public Component {
 public:
  /// The scene object that the library sends its messages to.
  static constexpr char kObjectName[] = "JavaInvokeCShape";

  static inline Ref<JavaInvokeCShape> m_instance;
  /// The receiver; one is made, persistent, when the scene has none.
  static Ref<JavaInvokeCShape> GetInstance();

  /// The last pair a show call left, and the last share's callback. A message does not clear them.
  std::function<void()> OnAdsComplateHandle, OnAdsCancelHandle, OnShareHandle;

  /// The ad was watched to its end. `channel` names who sent it, and is not read.
  void OnAdsComplateCallback(const std::string& channel);
  void OnAdsCancelCallback(const std::string& channel);
  /// Tells the player, then runs the share's callback.
  void OnShareSuccess(const std::string& channel);

  /// A message by its method's name; an unknown one is logged.
  void Receive(std::string_view methodName, const std::string& channel);

 private:
  void OnCreate() override;
};

}  // namespace kk::puzzle_pack
