#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/hit.h"
#include "engine/render/sprite.h"

namespace kk::plot_farm {

/// Runs the plot farm: the chosen crop is planted, watered or cut on each plot that the held finger passes,
/// once per choice of tool or crop. Free play, with nothing counted and no end.
class FarmingControllerNew final : public Component {
 public:
  enum class ItemType { Corn = 0, Wheat = 1, Rose = 2, Default = 3 };

  static inline Ref<FarmingControllerNew> Instance;

  /// The crop panel is open.
  bool isClicked = false;
  /// What planting places; none while nothing is chosen.
  Template CurrentObject;
  ItemType currentSelectedItemType = ItemType::Corn;
  /// One crop per kind, in the order of ItemType.
  std::vector<Template> Crops;
  /// Every plot.
  std::vector<Ref<Node>> AllColliders;
  /// The tool in hand; neither means planting.
  bool Watering = false;
  bool Cutting = false;
  /// The water stream, with its audio source.
  Ref<Node> WaterParticles;
  /// The sliding crop panel.
  Ref<Node> fieldButton;
  Ref<AudioSource> CuttingSound;
  Ref<AudioSource> PlantingSound;
  Ref<AudioSource> BtnSound;

  /// Opens or closes the crop panel.
  void FieldSelectionButton();
  /// Chooses a crop by its ItemType value, 3 for none, and closes the panel.
  void EnumChange(int number);
  void WateringActivation();
  void CuttingActivation();

  static bool IsPointerOverUIObject();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Plant(Node& plot);
  void Water(Node& plot);
  void Cut(Node& plot, Vec3 at);
  /// Lets every plot react once more.
  void ArmPlots();
};

/// What grows on a plot; the crop itself is the plot's first child.
class CropType final : public Component {
 public:
  static inline Ref<CropType> Instance;

  FarmingControllerNew::ItemType itemType = FarmingControllerNew::ItemType::Default;

 private:
  void OnCreate() override {
    if (!Instance) Instance = this;
  }
};

/// The scene's hand on the farm's tools: the watering can goes with the finger while it waters, and the
/// sickle while it cuts.
class ToolInHand final : public Component {
 public:
  Ref<Node> sickle;

 private:
  void OnFrame() override;

  Vec3 last_{0};
};

/// Shows which tool is in hand, and the chosen crop on the panel's button.
class ToolMarks final : public Component {
 public:
  Ref<Node> cropsRing;
  Ref<Node> waterRing;
  Ref<Node> cutRing;
  /// Corn, wheat, rose and none: the crop button's picture, and the pictures for it.
  Ref<Node> cropsPicture;
  std::vector<Sprite> cropPictures;

 private:
  void OnFrame() override;
};

/// Grows a fresh crop or its ripe look in with a little bounce.
class GrowIn final : public Component {
 private:
  void OnEnable() override;
};

}  // namespace kk::plot_farm
