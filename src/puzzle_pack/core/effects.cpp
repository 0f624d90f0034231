/*
 * Plays a number game's short-lived visuals: bursts where blocks vanish, the pulse of chosen
 * blocks, the rolling score and the guide's finger. Bursts are spawned as separate nodes that
 * destroy themselves, while the pulse lives in blocks, m_actions and isRunninig, which have to
 * change together. The score moves in OnFrame from startNumber to endNumber by the step that
 * setNum works out. Looping tweens are killed before a node gets new ones.
 */
#include "puzzle_pack/core/effects.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.h"
#include "kit/effects.h"

namespace kk::puzzle_pack {
namespace {

constexpr Seconds kBurstLife = 2s;
constexpr Seconds kPulseHalf = 0.5s;
constexpr Vec3 kPulseIn{0.95f, 0.95f, 0.5f};
constexpr Vec3 kPulseOut{1, 1, 0.5f};

/// "{0}", or a format of the scene's with the number as its first argument, such as "{0:L}".
std::string Formatted(const std::string& format, int number) {
  // Digits grouped by thousands with commas, whatever the device's locale: 1,234.
  if (format == "{0:0,00}") {
    // 1234567 gets a comma at 4, then at 1: 1,234,567. For a negative number the loop stops before
    // index 1, so -123456 gives -123,456 with no comma behind the sign.
    std::string digits = fmt::format("{}", number);
    for (int at = static_cast<int>(digits.size()) - 3; at > (number < 0 ? 1 : 0); at -= 3)
      digits.insert(at, ",");
    return digits;
  }
  fmt::dynamic_format_arg_store<fmt::format_context> args;
  args.push_back(number);
  try {
    return fmt::vformat(format, args);
  } catch (const fmt::format_error&) {
    // A format that fmt cannot parse still shows the plain number.
    return fmt::format("{}", number);
  }
}

}  // namespace

Template EffComp() {
  return {"eff_comp", [](Node& effect) {
            auto flash = kit::OnDemand(kit::Sparkles(kWhite));
            flash.burst = 8;
            flash.lifetime = {0.25f, 0.45f};
            effect.With<ParticleSystem>(flash);
            auto chips = kit::OnDemand(kit::Shards(kWhite));
            chips.burst = 16;
            chips.lifetime = {0.4f, 0.8f};
            effect.Add("child").With<ParticleSystem>(chips);
          }};
}

// The chips are built white and take their colour here, before the burst is switched on and
// played. The longest particle lifetime in EffComp is 0.8 s, well within kBurstLife.
void ParticlesControl::PlayExplodeEffic(Vec3 position, Color color) {
  Node& effect = Spawn(EffComp(), node().parent());
  if (const Ref<Node> child = effect.Find("child")) {
    if (const Ref<ParticleSystem> chips = child->Get<ParticleSystem>()) chips->SetColor(color);
  }
  effect.SetActive(true);
  effect.SetPosition(position);
  if (const Ref<ParticleSystem> burst = effect.Get<ParticleSystem>()) burst->Play();
  effect.Destroy(kBurstLife);
}

void ParticlesControl::PlayExplodeEffic(const std::vector<Vec3>& positions,
                                        const std::vector<Color>& colors) {
  for (std::size_t i = positions.size(); i-- > 0;) {
    PlayExplodeEffic(positions[i], i < colors.size() ? colors[i] : kWhite);
  }
}

// While a pulse runs, this call stops it, and stopping walks the list given here. Pass the same
// blocks in the same order then, so that their tweens end and their scale comes back.
void ParticlesControl::PlayChooseAllEffic(std::vector<Ref<Node>> chosen, int type) {
  blocks = std::move(chosen);
  currentChooseType = type;
  if (type >= 1 && type <= 3) SetEffct1();
}

void ParticlesControl::StopChooseAllEffic() {
  if (currentChooseType >= 1 && currentChooseType <= 3) SetEffct1();
}

void ParticlesControl::SetEffct1() {
  if (blocks.empty()) return;
  if (!isRunninig) {
    for (const Ref<Node>& block : blocks) {
      if (!block) {
        // An empty tween holds the place of a missing block, so m_actions[i] stays the pulse of
        // blocks[i].
        m_actions.emplace_back();
        continue;
      }
      m_actions.push_back(Sequence(*block)
                              .Then(tween::Scale(block, kPulseIn, kPulseHalf))
                              .Then(tween::Scale(block, kPulseOut, kPulseHalf))
                              .Forever());
    }
    isRunninig = true;
    return;
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i < m_actions.size()) m_actions[i].Kill();
    if (blocks[i]) blocks[i]->Scaled(1);
  }
  isRunninig = false;
  m_actions.clear();
}

void OverlayNumber::setNum(int target) {
  if (!text()) return;
  endNumber = target;
  if (endNumber != startNumber) {
    // Rounding up makes 0 to 100 a step of 4, done in 25 frames. 50 to 40 gives a step of 0, and
    // the clamp in OnFrame then lands on 40 in one frame.
    step = static_cast<int>(std::ceil(static_cast<double>(endNumber - startNumber) / 30.0));
  }
}

void OverlayNumber::Reset() {
  endNumber = startNumber = 0;
  if (const Ref<ui::Text> shown = text()) shown->SetText("0");
}

void OverlayNumber::SetStartNumber(int n) {
  endNumber = startNumber = n;
  Show();
}

void OverlayNumber::OnFrame() {
  if (startNumber == endNumber) return;
  startNumber += step;
  // The clamp keeps the last step from passing the target: 96 + 4 is 100, and 99 + 4 would be too.
  startNumber = step >= 0 ? std::min(startNumber, endNumber) : std::max(startNumber, endNumber);
  Show();
}

void OverlayNumber::Show() {
  const Ref<ui::Text> shown = text();
  if (!shown) return;
  shown->SetText(startNumber < 1000 ? fmt::format("{}", startNumber)
                                    : Formatted(m_formatString, startNumber));
}

void BobFinger(const Ref<Node>& finger, Vec3 at, Seconds up) {
  if (!finger) return;
  tween::Kill(finger);
  finger->SetLocalPosition(at);
  finger->SetActive(true);
  // The two relative moves cancel out, so the loop does not drift from its start.
  Sequence(*finger)
      .Then(tween::MoveLocal(finger, Vec3(0, -10, 0), 0.5s).Relative())
      .Then(tween::MoveLocal(finger, Vec3(0, 10, 0), up).Relative())
      .Forever();
}

void BobFingerOver(const Ref<Node>& finger, const Ref<Node>& target, Vec3 offset, Seconds up) {
  if (!finger || !target) return;
  tween::Kill(finger);
  // The finger is placed anew at the start of each round, so it catches up with a moving target
  // once per bob. Both nodes are checked again there, as either may have gone since.
  Sequence(*finger)
      .Call(*finger,
            [finger, target, offset] {
              if (!finger || !target) return;
              finger->SetPosition(target->position() + offset);
              finger->SetActive(true);
            })
      .Then(tween::MoveLocal(finger, Vec3(0, -10, 0), 0.5s).Relative())
      .Then(tween::MoveLocal(finger, Vec3(0, 10, 0), up).Relative())
      .Forever();
}

}  // namespace kk::puzzle_pack
