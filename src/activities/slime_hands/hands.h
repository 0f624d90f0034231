#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/template.h"
#include "engine/input/touch.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

/// Two hands that pull a lump of slime apart: the further they stretch it, the further a needle swings, and
/// every pull from the strong zone out past the full stretch fills a quarter of the bar.
namespace kk::slime_hands {

/// The score of the stretching toys, for the life of the app.
struct GameManager1 {
  static GameManager1& Instance;

  bool check = false;
  int ItemColorSelect = 0;
  /// Full stretches since the last reset.
  int countMaxPower = 0;
};

inline constexpr char kLeftHand[] = "HandL1";
inline constexpr char kRightHand[] = "HandR2";
/// The depth in front of the camera at which a finger takes a hand.
inline constexpr float kHandDepth = 11;
/// Where the hands rest, under their parent.
inline constexpr Vec3 kLeftRest{-2.15f, -1, 0};
inline constexpr Vec3 kRightRest{2.15f, -1, 0};
/// Full stretches that make the finished slime.
inline constexpr int kFullStretches = 4;

/// The hand a ray from the main camera through `touch` finds within 100 units, if it is one of the two.
Ref<Node> HandUnder(const Touch& touch);
/// The touch as a world point at the hands' depth.
Vec3 HandPoint(const Touch& touch);

/// Drags the two hands by the fingers on them, stretches the slime between them, swings the needle and scores
/// the full stretches. It finds the hands by what a touch hits, wherever it sits itself.
class DragBounds2 final : public Component {
 public:
  bool BoundonX = false;
  bool BoundonY = false;
  /// Its x pins the hands for `BoundonX` and its y for `BoundonY`; exactly zero holds them still.
  Vec3 BoundOn{0};
  bool isOnDownSoundPlay = false;
  AudioClip mouseDownItemSound;
  /// The slime stretched by the right and by the left hand.
  Ref<Node> MBMiX1, MBMiX3;
  /// The finished slime, whose pictures show after the last full stretch.
  Ref<Node> MBMiX5;
  Ref<Node> HandL1, HandR2;
  Ref<Node> Needle;
  Ref<Node> Innerbar;
  Ref<Node> StarParticle;
  Ref<Node> TutorialHandLeft, TutorialHandRight;
  /// The centre, and the left and the right rest points.
  Ref<Node> p1, p2, p3;
  /// How far a hand is from the centre at a stretch of one.
  float dist = 0;
  /// The stretch has been in the strong zone and has not scored yet.
  bool fullPower = false;
  float angle = 0;
  Event<float> OnVariableChange;
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

  // Kept for the scenes that set them; the stretch needs none of them.
  Vec3 screenPoint{0}, offset{0};
  Vec2 ClampValueOnY{0};
  LayerMask TouchInputMask = kAllLayers;
  Vec3 initialMousePos{0}, endMousePos{0}, v3Pos{0}, distMain{0}, newDist{0};
  float ratios = 0;
  Ref<Node> LayerForStretchs;

  float AngleValue() const { return angle; }
  void SetAngleValue(float value);

  void VisibleLayer() { ShowLayers(true); }
  void NotVisibleLayer() { ShowLayers(false); }
  /// Measures the stretch from the centre to the left, or to the right, rest point.
  void CorvathCodeblock();
  void CorvathCodeblock2();

  /// Stretches `layer` to where `hand` is, swings the needle and scores.
  void inDrag(Node& layer, Node& hand);

  /// Where a stretch's picture scale puts the needle, or nothing for the gap between two zones.
  static std::optional<float> NeedleAngle(float stretch);

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;
  void Move(const Touch& touch, Node& hand);
  void Creak(float value);
  void Score();
  void ShowLayers(bool shown);

  Ref<AudioSource> source() const;

  Tween needleTurn_;
};

/// Drags the hands "HandL1" and "HandR2" along a fixed line, each on its own side of the centre, with a sound
/// while a finger holds one.
class DragBounds1 final : public Component {
 public:
  Vec3 screenPoint{0};
  Vec3 offset{0};
  bool BoundonX = false;
  bool BoundonY = false;
  Vec3 BoundOn{0};
  Vec2 ClampValueOnY{0};
  bool isOnDownSoundPlay = false;
  AudioClip mouseDownItemSound;
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

  // Kept for the scenes that set them; the drag needs none of them.
  LayerMask TouchInputMask = kAllLayers;
  std::vector<Ref<Node>> touchList;
  std::vector<Ref<Node>> touchesOld;
  Vec3 initialMousePos{0}, endMousePos{0}, v3Pos{0}, distMain{0}, newDist{0};
  float ratios = 0;
  bool fullPower = false;
  Ref<Node> LayerForStretchs;
  Ref<Node> p1, p2, p3;
  float dist = 0;

  /// Switch the pictures of "MBMix1" and "MBMix3" on or off.
  void VisibleLayer() { ShowLayers(true); }
  void NotVisibleLayer() { ShowLayers(false); }
  void inDrag(Node&, Vec3) {}

 private:
  void OnFrame() override;
  void Move(const Touch& touch, Node& hand);
  void ShowLayers(bool shown) const;

  Ref<AudioSource> source_;
  bool started_ = false;
};

/// Carries whatever a finger rests on, to the finger; only on a node named "HandL" or "HandR".
class MultiTouch final : public Component {
 public:
  LayerMask TouchInputMask = kAllLayers;
  std::vector<Ref<Node>> touchList;
  std::vector<Ref<Node>> touchesOld;
  Vec3 screenPoint{0};
  Vec3 offset{0};

 private:
  void OnFrame() override;
};

/// Every finger that lands on "BG" leaves a poke mark there, under "ToppingParent"; a finger anywhere does,
/// when this sits on a node named "Right".
class EatScript3 final : public Component {
 public:
  LayerMask TouchInputMask = kAllLayers;
  std::vector<Sprite> PokeSprites, SlimeSprite;
  std::vector<Ref<Node>> touchList;
  std::vector<Ref<Node>> touchesOld;
  Vec3 screenPoint{0};
  Vec3 offset{0};
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  Template PokingObject;
  bool top1 = false;
  int topint = 0;

 private:
  void OnFrame() override;
};

/// The buttons of the stretching toys. Both start the score afresh, and put everything back on reset.
class StretchScene : public Component {
 public:
  Ref<Node> MBMiX1, MBMiX3, HandL1, HandR2, Innerbar;
  /// The finished slime, which a reset hides.
  Ref<Node> MBMiX5;

  void ResetItems();

 private:
  void OnStart() override { GameManager1::Instance.countMaxPower = 0; }
};

/// The poking toy's buttons, which also lead elsewhere.
class SMScene10Poke final : public StretchScene {
 public:
  void Home();
  void Back();
  void NextActivity();
  void R();
  void H();
  void Rate();
  void RE() { Rate(); }
  void BtnCall() {}
};

class SMScene10Stretch final : public StretchScene {};

/// The finished slime's pictures, hidden again by a reset.
void ShowFinished(Node& finished, bool shown);

}  // namespace kk::slime_hands
