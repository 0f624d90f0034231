/*
 * Picking a colour dresses the pad, removes the picker and shows the drawing scene; PadIntro then
 * pops the pad in and activates the stylus only once that tween completes.
 */
#include "activities/drawing/scratch_pad.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "shell/strokes/stroke_tool.h"

namespace kk::drawing {

void ScratchPadManager::PadColor(int color) {
  if (!black1) return;
  if (const Ref<shell::DragDrop2DScratchPad> stylus = shell::DragDrop2DScratchPad::Instance) stylus->Clear();
  // An index out of range keeps the present sprite, yet the pad still opens.
  if (color >= 0 && color < static_cast<int>(BGColors.size())) {
    if (const Ref<SpriteRenderer> picture = black1->Get<SpriteRenderer>())
      picture->SetSprite(BGColors[color]);
  }
  if (Can) Can->Destroy();
  if (scENE) scENE->SetActive(true);
  if (Toolparent) tween::MoveLocal(Toolparent, kStylusPlace, 0.1s);
}

void PadIntro::OnEnable() {
  if (freshPad) freshPad->SetActive(true);
  if (!pad) return;
  // Starts slightly small so that OutBack can swell past full size before resting at 1.
  pad->SetLocalScale(0.92f);
  tween::Scale(pad, 1, 0.35s).Ease(Ease::OutBack).OnComplete(*this, &PadIntro::Settle);
}

void PadIntro::Settle() {
  if (const Ref<shell::DragDrop2DScratchPad> stylus = shell::DragDrop2DScratchPad::Instance)
    stylus->activation();
  settled();
}

}  // namespace kk::drawing
