/*
 * Holds the pack's current language and keeps the texts on screen in step with it. Language picks
 * a column of the text table by its id, and Set stores a new choice and then raises
 * m_transformHandle. Each LanguageComponent listens for that from its start to its destruction and
 * writes its text again from its id and suffix.
 */
#include "puzzle_pack/core/language.h"

#include <optional>

#include "engine/core/per_run.h"
#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "puzzle_pack/core/configs.h"

namespace kk::puzzle_pack {
namespace {

constexpr std::string_view kLanguageKey = "LocalData_LanguageId";

const std::string& Column(const TLanguage& row, int id) {
  switch (id) {
    case 6:
    case 40:
    case 41: return row.L_ZH_CN;
    case 20: return row.L_ID;
    case 22: return row.L_JP;
    case 28: return row.L_PT;
    case 30: return row.L_RU;
    // Any other id reads the English column.
    default: return row.L_EN;
  }
}

}  // namespace

Language& Language::GetInstance() {
  // Read afresh in every run of the app, as the store may differ.
  static auto& instance = PerRun<std::optional<Language>>();
  // The object is in place before Init runs, so the first caller already gets the loaded language.
  if (!instance) instance.emplace().Init();
  return *instance;
}

void Language::Init() {
  int id =
      store::Has(kLanguageKey) ? store::GetInt(kLanguageKey, 10) : static_cast<int>(device::SystemLanguage());
  if (id == 6) id = 40;
  // Applies to a stored choice too: 28 can be set during a run, but the next start turns it into
  // 10. The result is not written back to the store.
  if (id != 22 && id != 30 && id != 40) id = 10;
  m_id = id;
  m_fonts = m_id == 30 ? "font/font_ru" : "font/font_common";
}

void Language::Set(int id) {
  m_id = id;
  m_fonts = m_id == 30 ? "font/font_ru" : "font/font_common";
  store::SetInt(kLanguageKey, id);
  // Raised last, because the listeners read the new id through GetText.
  m_transformHandle();
}

std::string Language::GetText(const std::string& id) {
  const TLanguage* row = Configs::TLanguages.Find(id);
  if (!row) return "ERROR NO " + id;
  return Column(*row, GetInstance().m_id);
}

const std::string& Language::GetFont() { return GetInstance().m_fonts; }

void LanguageComponent::OnStart() {
  m_text = node().Get<ui::Text>();
  Set();
  Language::GetInstance().AddEvent(*this, &LanguageComponent::TransformLanuage);
}

void LanguageComponent::OnDestroy() {
  Language::GetInstance().RemoveEvent(*this, &LanguageComponent::TransformLanuage);
}

void LanguageComponent::SetText(std::string id) {
  m_id = std::move(id);
  Set();
}

void LanguageComponent::Set() {
  // SetText may be called before OnStart has found the text, so it is looked up here as well.
  if (!m_text) m_text = node().Get<ui::Text>();
  if (!m_text) return;
  m_text->SetText(Language::GetText(m_id) + m_suffix);
  const float spacing = Language::GetInstance().Id() == 30 ? m_linespace_ru : m_linespace_default;
  if (spacing != 0) m_text->LineSpacing(spacing);
}

ui::Text& AddPackText(ui::NodeArg parent, std::string name, std::string id, float size, std::string suffix) {
  auto& text = ui::AddText(parent, std::move(name), Language::GetText(id) + suffix, size);
  auto& language = text.With<LanguageComponent>();
  // The id is moved only now, after the lookup above has used it.
  language.m_id = std::move(id);
  language.m_suffix = std::move(suffix);
  return text;
}

}  // namespace kk::puzzle_pack
