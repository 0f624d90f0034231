#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/ui/text.h"

namespace kk::puzzle_pack {

/// The pack's current language, by the device's language numbers, and its texts "TXT_NO_" + five digits.
class Language {
 public:
  static Language& GetInstance();

  /// The stored choice, or the device's language; at a start only Chinese, Japanese, Russian and English.
  void Init();
  int Id() const { return m_id; }
  /// Also stores the choice and refreshes every live text.
  void Set(int id);

  /// "ERROR NO " and the id when the table lacks it.
  static std::string GetText(const std::string& id);
  /// The typeface that draws the current language.
  static const std::string& GetFont();

  /// Raised after every change of language.
  Event<> m_transformHandle;

 private:
  int m_id = 10;
  std::string m_fonts = "font/font_common";
};

/// Keeps a text in the current language.
class LanguageComponent final : public Component {
 public:
  std::string m_id = "TXT_NO_10001";
  std::string m_suffix;

  void SetText(std::string id);
  void Set();

 private:
  void OnStart() override;
  Ref<ui::Text> m_text;
};

/// A text of the pack that follows the language.
ui::Text& AddPackText(ui::NodeArg parent, std::string name, std::string id, float size,
                      std::string suffix = "");

}  // namespace kk::puzzle_pack
