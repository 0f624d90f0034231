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
  /// The typeface that draws the current language: "font/font_ru" for Russian, else "font/font_common".
  /// Our texts draw every script with the kit's one typeface, so this names it only.
  static const std::string& GetFont();

  /// Calls `method` of `owner` after every change of language, until the owner ends or it is removed.
  template <class Owner>
  void AddEvent(Owner& owner, void (Owner::*method)()) {
    m_transformHandle.Add(owner, method);
  }
  template <class Owner>
  void RemoveEvent(Owner& owner, void (Owner::*method)()) {
    m_transformHandle.RemoveFirst(owner, method);
  }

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
  /// Shown after the text.
  std::string m_suffix;
  /// Line spacing in Russian and in the rest; 0 keeps the text's own. Our spacing is a share of our
  /// typeface's line height, which needs no squeezing, so the default keeps it too: half would lay lines
  /// over each other.
  float m_linespace_ru = 0, m_linespace_en = 0, m_linespace_default = 0;

  void SetText(std::string id);
  void Set();
  void TransformLanuage() { Set(); }

 private:
  void OnStart() override;
  void OnDestroy() override;
  Ref<ui::Text> m_text;
};

/// A text of the pack that follows the language.
ui::Text& AddPackText(ui::NodeArg parent, std::string name, std::string id, float size,
                      std::string suffix = "");

}  // namespace kk::puzzle_pack
