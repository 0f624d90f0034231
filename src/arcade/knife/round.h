#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/particles/particle_settings.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

/// The knife round: a turning target, a knife at a time thrown at it, and what happens between targets.
namespace kk::knife {

inline constexpr char kKnifeTag[] = "Knife";
inline constexpr char kWoodTag[] = "Wood";
inline constexpr char kAppleTag[] = "Apple";

/// One way of dressing a target: where its apples hang and which knives are in it already. Angles are in
/// degrees, anticlockwise from the right.
struct LevelVariation {
  float applePosibility = 0.5f;
  std::vector<float> AppleAngles;
  std::vector<float> KnifeAngles;
};

/// Only whether a target has any of these matters: then it turns.
struct RotationVariation {
  float time = 1;
  float z = 90;
};

class KKnife final : public Component, public ContactListener {
 public:
  /// The upward push of a throw, in units a second.
  float speed = 1;
  bool isFire = false;
  bool isHitted = false;
  Ref<Body2D> rb;
  std::string knifeHitsfx;
  std::string ThrowKnifeSfx;

  void ThrowKnife();
  /// Fades out over 2 s, then goes.
  void DestroyMe();
  /// The blade and the handle.
  void SetCollidersEnabled(bool enabled);
  SpriteRenderer& sprite() const { return *node().Get<SpriteRenderer>(); }

 private:
  void OnCreate() override;
  void OnCollisionEnter(const Contact& other) override;
  void StrikeKnife();
  void gameOver();
};

class Apple final : public Component, public ContactListener {
 public:
  ParticleSettings splatApple;
  Ref<SpriteRenderer> Sprite;
  std::string appleHitSfx;
  Ref<Body2D> rb;

 private:
  void OnCreate() override;
  void OnTriggerEnter(const Contact& other) override;

  bool sliced_ = false;
};

class Circle final : public Component {
 public:
  int totalKnife = 5;
  std::vector<RotationVariation> RandomRotation;
  std::vector<LevelVariation> RandomLevels;
  ParticleSettings hitParticle;
  ParticleSettings splashParticle;
  bool isBoss = false;
  kk::Sprite woodSprite;
  kk::Sprite blueWoodSprite;
  ParticleSettings WoodSplatParticle;
  ParticleSettings BlueWoodSplatParticle;
  std::vector<Ref<KKnife>> hitedKnife;
  std::string woodHitSfx;
  std::string LasthitSfx;
  int currentRoationIndex = 0;
  int currentLevelndex = 0;

  void OnKnifeHit(KKnife& k);
  void destroyMeAndAllKnives();
  static void setPosInCircle(Node& circle, Node& obj, float angle, float spaceBetweenCircleAndObject,
                             float objAngelOffset);
  static void playParticle(Vec3 position, const ParticleSettings& effect);

 private:
  void OnStart() override;
  void ApplyRotation();
  void SpawnApple();
  void SpawnKnife();
  Routine RelaseAllKnife();
  /// Fits a stuck knife into the rim where it struck, as deep as the knives the target came with.
  void Embed(KKnife& k);
  /// The finished target's two halves fall away.
  void SplitApart(const SpriteRenderer& sprite) const;

  Tween jolt_;

 public:
  /// The scale that the target grows to, which stuck knives are fitted to.
  float fittedScale = 1;
};

/// The row of knife icons: one for each knife this target takes, greyed as they are thrown.
class KnifeCounter final : public Component {
 public:
  static inline Ref<KnifeCounter> intance;

  Template knifeIcon;
  Color activeColor = kWhite;
  Color deactiveColor = Color::Hex(0x000000, 0.35f);
  std::vector<Ref<Node>> iconList;

  void setUpCounter(int totalKnife);
  void setHitedKnife(int val);

 private:
  void OnCreate() override;
};

struct Bosses {
  std::string Bossname;
  Template BossPrefab;
};

/// Runs the knife game: places targets, hands out knives, reads taps, keeps the score, and moves from one
/// stage to the next.
class GamePlayManager final : public Component {
 public:
  static inline Ref<GamePlayManager> instance;
  /// Restarts in this run of the app, for spacing the ads between them.
  static inline int& restartCount = PerRun(1);

  // The round.
  std::vector<Template> circlePrefabs;
  std::vector<Bosses> BossPrefabs;
  Ref<Node> circleSpawnPoint;
  float circleWidthByScreen = 0.5f;
  Template KKnifePrefab;
  Ref<Node> KKnifeSpawnPoint;
  float KKnifeHeightByScreen = 0.1f;
  Template ApplePrefab;
  Ref<ui::Text> lblScore;
  Ref<ui::Text> lblStage;
  std::vector<Ref<ui::Image>> stageIcons;
  Color stageIconActiveColor = kWhite;
  Color stageIconNormalColor = Color::Hex(0xffffff, 0.35f);
  int cLevel = 1;
  bool isDebug = false;
  std::string currentBossName;
  Ref<Circle> currentCircle;
  Ref<KKnife> currentKKnife;
  int totalSpawnKKnife = 0;

  // Between stages, and at the end.
  Ref<Node> bossFightStart;
  Ref<Node> bossFightEnd;
  std::vector<std::string> bossFightStartSounds;
  std::vector<std::string> bossFightEndSounds;
  Ref<Node> gameOverView;
  Ref<ui::Text> gameOverSocreLbl;
  Ref<ui::Text> gameOverStageLbl;
  Ref<Node> newBestScore;

  void startGame();
  void setupGame();
  void spawnCircle();
  Routine GenerateKKnife();
  void UpdateLable();

  void NextLevel();
  void GameOver();
  void RestartGame();
  void RestartScene();
  /// An interstitial, then a fresh game; without one, only the report of its failure.
  void ShowAd();

  // The scene's buttons.
  void OpenShop();
  void BackToHome();
  void SettingClick();
  /// Offer a picture of the screen to other apps.
  void FBClick();
  void ShareClick();

 private:
  void OnCreate() override;
  void OnStart() override { startGame(); }
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  Routine OnBossFightStart();
  Routine OnBossFightEnd();
  Routine ShowBanner(Ref<Node> banner, std::vector<std::string> sounds);
  Routine ShowAdWithTimer();
  Routine CROneStepSharing();

  /// While this controller's own countdown covers the screen.
  bool countingDown_ = false;
  int previousFrameRate_ = 0;
};

}  // namespace kk::knife
