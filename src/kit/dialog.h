#pragma once

#include <optional>
#include <string>

#include "engine/tween/handle.h"
#include "kit/widgets.h"

namespace kk::kit {

/// A card over a dimmed screen, as tall as what is stacked in it. It starts hidden, and pops in whenever its
/// node is activated, by `Open` or otherwise. It runs in real time, so it works in a paused game.
///
///   auto& dialog = kit::AddDialog(canvas, "Won", "Well done!");
///   dialog.AddMessage("Every tube is sorted.");
///   kit::AddTextButton(dialog.body(), "Next", "Next level").OnClick(game, &Game::Next);
class Dialog final : public Component {
 public:
  /// The room for content across the card.
  static constexpr float kContentWidth = 760;

  /// Raised when `Close` has finished.
  Event<> closed;

  /// The column to add content to.
  ui::Column& body() const { return *body_; }
  ui::Text& title() const { return *title_; }

  // These add to the body.
  ui::Text& AddMessage(std::string text);
  ui::Image& AddPicture(Sprite sprite, float height = 280);
  ui::Row& AddRow(std::string name = "Row");

  /// A cross on the card's corner, named "Close", that closes it.
  ui::Button& AddCloseButton();

  bool open() const { return node().activeSelf() && !closing_; }
  /// Also brings it in front of its siblings.
  void Open();
  /// Fades out and deactivates. Its controls stop answering at once.
  void Close();

  /// How the card pops in, for an app with a pop of its own: from `from` times its size past `over` in
  /// `grow`, then settling in `settle`. Without `sound` it opens silently, for one that sounds its own.
  void SetPop(float from, float over, Seconds grow, Seconds settle, bool sound);

 private:
  friend Dialog& AddDialog(ui::NodeArg parent, std::string name, std::string title);

  void OnEnable() override;
  void OnDisable() override;
  Tween Animate(float alpha, float scale, Seconds duration, Ease ease);

  Ref<ui::Group> group_;
  Ref<ui::Column> body_;
  Ref<ui::Text> title_;
  Tween animation_;
  bool closing_ = false;
  struct Pop {
    float from, over;
    Seconds grow, settle;
    bool sound;
  };
  std::optional<Pop> pop_;
};

/// `parent` should cover the screen, as a canvas does.
Dialog& AddDialog(ui::NodeArg parent, std::string name, std::string title);

/// A short notice that rises near the bottom of the screen and fades by itself. It replaces the last one.
void Toast(std::string text, Seconds duration = 2s);

}  // namespace kk::kit
