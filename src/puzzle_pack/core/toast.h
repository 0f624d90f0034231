#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

/// One message of the pack's toasts: a short text on a dark pill that waits half a second, then fades over
/// two and removes itself.
class ToastConnect final : public Component {
 public:
  Ref<ui::Image> image;
  Ref<ui::Text> text;

  void InitToast(const std::string& str, std::function<void()> callback);
  void FadeOut(std::function<void()> callback);
  /// Slides to a slot: 0 where it was made, each further one a pill's height and 10 units higher.
  void Move(Seconds speed, int targetPos);
  float Height() const;
};

/// Stacks the pack's toasts over its own canvas: the newest is lowest and pushes older ones up.
class ToastManager final : public Component {
 public:
  static inline Ref<ToastManager> m_instance;
  static Ref<ToastManager> GetInstance() { return m_instance; }

  /// Where toasts are placed.
  Ref<Node> m_parent;
  /// The toasts still fading, newest first.
  std::vector<Ref<ToastConnect>> ToastList;

  /// A message, or a text id of the pack's table when `isID`. Nothing without a manager.
  static void Show(std::string msg, bool isID);
  void CreatToast(const std::string& msg);
  void ToastMove(Seconds speed);

 private:
  void OnCreate() override;
};

/// Builds the manager on a canvas; its toasts rise from near the bottom.
ToastManager& AddToasts(ui::NodeArg canvas);

namespace debug {

/// A column of log lines for a developer's eye, kept where it is placed.
class Log final : public Component {
 public:
  static inline Ref<Log> m_instance;
  static Ref<Log> GetInstance() { return m_instance; }
  /// One line, holding a text; a plain text of its own when unset.
  Template m_assetText;
  std::vector<Ref<ui::Text>> m_texts;

  /// Adds a line under the last one.
  void Add(const std::string& log);

 private:
  void OnCreate() override;
};

/// Frames per second, measured over half a second of real time, written on top of the screen.
class ShowFPS final : public Component {
 public:
  float f_UpdateInterval = 0.5f;
  float fps() const { return f_Fps; }
  std::string Label() const;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  double f_LastInterval = 0;
  int i_Frames = 0;
  float f_Fps = 0;
};

}  // namespace debug

}  // namespace kk::puzzle_pack
