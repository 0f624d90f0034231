#pragma once

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"

namespace kk::fruit_merge {

/// A panel that takes the player's name, and shows a picture for the gender as it is typed.
class NameEntry final : public Component {
 public:
  Ref<Node> startNamePanel;
  Ref<ui::TextField> startName, startGender, startAge;
  Ref<ui::Image> profileIcon;
  Sprite maleIcon, femaleIcon;

  void OnEnterPressed();

 private:
  void OnStart() override { startGender->onChanged.Add(*this, &NameEntry::OnValueChanged); }
  void OnValueChanged(const std::string& data);
};

}  // namespace kk::fruit_merge
