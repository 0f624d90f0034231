#pragma once

namespace kk::shell {

/// The sorting orders of the shell's canvases. A game's own stay below the first.
enum CanvasOrder {
  kDrawerOrder = 100,
  kScenePanelOrder = 110,
  kLoadingOrder = 200,
  kPromptOrder = 210,
  kCountdownOrder = 220,
  kNoticeOrder = 230,
};

}  // namespace kk::shell
