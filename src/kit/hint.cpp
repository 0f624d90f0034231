#include "kit/hint.h"

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "kit/theme.h"
#include "kit/widgets.h"

namespace kk::kit {
namespace {

// Of a line of body text.
constexpr float kLineHeight = 58;

}  // namespace

void Hint::Show() { node().SetActive(true); }

void Hint::Show(std::string line) {
  if (text) text->SetText(std::move(line));
  Show();
}

void Hint::OnFrame() {
  if (input::PointerDown()) node().SetActive(false);
}

Hint& AddHint(ui::NodeArg hud, std::string line) {
  // White with an outline reads on every backdrop, the dark ones too. It shrinks to one line rather than
  // wrap.
  auto& text = AddHeadline(hud, "Touch Hint", std::move(line), kBodyText)
                   .SingleLine()
                   .Size(1000, kLineHeight)
                   .Anchor(ui::Top, {0, kMargin})
                   .Touchable(false);
  auto& hint = text.With<Hint>();
  hint.text = text;
  return hint;
}

}  // namespace kk::kit
