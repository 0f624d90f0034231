#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/template.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite.h"
#include "shell/behaviours/drags.h"

/// Decorating a drink: a list of toppings to choose from, and every tap on the cup drops one piece of the
/// chosen topping where the finger is.
namespace kk::toppings {

/// A component that answers messages sent to its node by name, as the list's buttons send them.
class Receiver {
 public:
  /// Whether it knew the message.
  virtual bool Receive(std::string_view method, int value) = 0;

 protected:
  ~Receiver() = default;
};

/// Sends `method` with `value` to every component of `to` that takes messages; false if none knew it.
bool Send(Node& to, std::string_view method, int value);

/// Makes one piece of the chosen topping at each tap on its food, within 4 units of the scene's middle, and
/// gathers the pieces under "ToppingParent".
class EatScript final : public Component, public PointerListener, public Receiver {
 public:
  /// Its z is the depth at which a tap is placed.
  Vec3 screenPoint{0};
  /// Where the last tap was.
  Vec3 offset{0};
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  /// The toppings' pictures.
  std::vector<Sprite> sprite1;
  // Kept for the scenes that set them; no piece is made from them.
  std::vector<Sprite> sprite2, sprite3;
  Template topping1;
  std::vector<Template> topping2, topping3;
  /// A topping has been chosen, and which.
  bool top1 = false;
  int topint = 0;

  /// For the topping buttons, counted from 1.
  void ToppinSelect(int select);

  bool Receive(std::string_view method, int value) override;

 private:
  void OnPress() override;
  /// The pointer hidden at the press comes back when the finger lifts, or when the cup goes.
  void OnRelease() override;
  void OnDisable() override;
};

/// Fills a list with one button for each picture; each sends `methodName` with its number, from 1, to
/// `ScriptObject`.
class ScrollGenrator final : public Component {
 public:
  /// One button: a button with an image, or with an image as its first child.
  Template ScrollItemPrefab;
  bool IsChildSpriteChange = false;
  /// The list's content, which holds the buttons.
  Ref<Node> SetToChild;
  std::vector<Sprite> ItemImageList;
  Ref<Node> ScriptObject;
  std::string methodName;
  /// The buttons made so far.
  int a = 0;
  int previous = 0;

  void ButtonClick(int val);

 private:
  void OnStart() override;
};

/// Carries the parent of a node named "Cube" under the finger; a node named "bubble1" it carries itself, and
/// passes the press, the drag and the release on to "handle".
class RelayDrag final : public shell::DragRelay {
  void Relay(Phase phase) override;
  void GripMoved() override;
};

/// A drag that moves nothing and only tells of the press, the drag and the release.
class RelayDrag1 final : public Component, public PointerListener {
 public:
  Vec3 screenPoint{0};
  Vec3 offset{0};
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

 private:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override { ActionUpEvent(); }
};

}  // namespace kk::toppings
