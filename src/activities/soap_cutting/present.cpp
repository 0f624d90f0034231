/*
 * Builds the present that a full ball brings: a node tree of box, ribbons and lid, the clips that
 * move it, and the effects that go with its states. The clips go through one pose function, which
 * works on the box below the root, so the root keeps its place and its collider its size.
 * PresentAnimator starts these clips by name, and the end of "Open" calls back into it to reveal
 * what the present holds. PresentHint stands apart: it looks the present up in the scene every
 * late frame and reads its state.
 */
#include "activities/soap_cutting/present.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "activities/soap_cutting/rewards.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/animator.h"
#include "kit/effects.h"
#include "kit/materials.h"

namespace kk::soap_cutting {
namespace {

const auto hex = [](std::uint32_t rgb) { return Color::Hex(rgb); };

// Sets scale, turn and lid height outright rather than adding to them, so a clip looks the same
// whatever pose came before it. A squash of 0.12 makes the box 1.12 wide and 0.88 high, swelling
// sideways as it sinks.
void PresentPose(Node& present, float lift, float squash, float turn) {
  present.SetLocalScale(Vec3(1 + squash, 1 - squash, 1 + squash));
  present.SetLocalEulerAngles({0, turn, 0});
  // The 0.62 is the lid's resting height and has to match the height at which the template places
  // it, or the lid would jump when the first clip starts.
  if (const Ref<Node> lid = present.Find("Lid")) lid->SetLocalPosition({0, 0.62f + lift, 0});
}

}  // namespace

Template PresentTemplate(Vec3 at) {
  return {
      "Present", [at](Node& root) {
        root.At(at);
        Node& box = root.Add("Box");
        box.With<MeshRenderer>(mesh::RoundedBox({1.6f, 1.2f, 1.6f}, 0.12f), kit::Plastic(hex(0xff6f91)));
        // Each ribbon is 1.64 long against the box's 1.6, so it stands 0.02 proud of the walls and
        // its faces do not coincide with theirs.
        box.Add("Ribbon X")
            .With<MeshRenderer>(mesh::RoundedBox({1.64f, 1.22f, 0.32f}, 0.05f), kit::Plastic(hex(0xffd45e)));
        box.Add("Ribbon Z")
            .With<MeshRenderer>(mesh::RoundedBox({0.32f, 1.22f, 1.64f}, 0.05f), kit::Plastic(hex(0xffd45e)));
        // The open top, in the shade of the box's walls, hidden under the lid until it is thrown off.
        box.Add("Opening")
            .At(0, 0.6f, 0)
            .With<MeshRenderer>(mesh::RoundedBox({1.36f, 0.04f, 1.36f}, 0.02f), kit::Plastic(hex(0x7a2440)));
        // The lid is a child of the box, so squash and turn carry it along; the poses find it by
        // the name "Lid".
        Node& lid = box.Add("Lid").At(0, 0.62f, 0);
        lid.With<MeshRenderer>(mesh::RoundedBox({1.78f, 0.34f, 1.78f}, 0.1f), kit::Plastic(hex(0xff86a3)));
        lid.Add("Bow L")
            .At(-0.25f, 0.3f, 0)
            .Turned({0, 0, 35})
            .With<MeshRenderer>(mesh::Torus(0.22f, 0.08f, 20).Rotate({90, 0, 0}),
                                kit::Plastic(hex(0xffd45e)));
        lid.Add("Bow R")
            .At(0.25f, 0.3f, 0)
            .Turned({0, 0, -35})
            .With<MeshRenderer>(mesh::Torus(0.22f, 0.08f, 20).Rotate({90, 0, 0}),
                                kit::Plastic(hex(0xffd45e)));
        root.With<BoxCollider3D>(Vec3(2.2f, 2.2f, 2.2f));
        Ref<Node> boxRef = box;
        auto& animator = root.With<Animator>();
        // Wraps a pose as a clip. The pose is given the box instead of the node that the animator
        // passes in, and is skipped once the box is gone.
        const auto clip = [boxRef](std::string name, Seconds duration, bool loops, auto pose) {
          return Animator::Clip{.name = std::move(name),
                                .duration = duration,
                                .loops = loops,
                                .pose = [boxRef, pose](Node&, float t) {
                                  if (boxRef) pose(*boxRef, t);
                                }};
        };
        // One whole sine wave per round, so the end of the loop meets its beginning without a
        // jump.
        animator
            .State(clip("Idle", 1.6s, true,
                        [](Node& b, float t) { PresentPose(b, 0, 0.03f * std::sin(t * 6.283f), 0); }))
            .State(clip("Breath", 0.6s, true,
                        [](Node& b, float t) {
                          PresentPose(b, 0.05f, 0.07f * std::sin(t * 6.283f), 8 * std::sin(t * 6.283f));
                        }))
            .State(clip("Jump", 0.5s, false,
                        [](Node& b, float t) { PresentPose(b, 0.3f * std::sin(t * 3.14f), 0, 0); }))
            // The lid is thrown off, tumbling, and out of sight, rather than hanging over the box.
            .State(clip("Open", 0.7s, false,
                        [](Node& b, float t) {
                          // The lift grows with the square of t: 2.5 units at half time, 10 at the
                          // end. The squash is half a wave, so the box is back in shape when the
                          // clip ends.
                          PresentPose(b, 10 * t * t, 0.12f * std::sin(t * 3.14f), 180 * t);
                          if (const Ref<Node> lid = b.Find("Lid"))
                            lid->SetLocalEulerAngles({-150 * t, 0, 50 * t});
                        }))
            .State(
                clip("Explode", 0.3s, false, [](Node& b, float t) { PresentPose(b, 0, 0.2f * (1 - t), 0); }))
            .State(clip("Close", 0.4s, false, [](Node& b, float t) { PresentPose(b, 1 - t, 0, 0); }));
        auto& present = root.With<PresentAnimator>();
        present.ClickedFX.push_back({"Burst", [](Node& fx) {
                                       auto confetti = kit::Confetti();
                                       confetti.threeD = true;
                                       confetti.layer = SortingLayer::Default;
                                       fx.With<ParticleSystem>(confetti);
                                     }});
        present.IdleFX.push_back({"Glitter", [](Node& fx) {
                                    auto sparkles = kit::Sparkles(hex(0xfff1a8));
                                    sparkles.threeD = true;
                                    fx.With<ParticleSystem>(sparkles);
                                  }});
        // MakeFx overwrites each effect's own loop setting with this flag, which is off by
        // default; without it the glitter would not loop.
        present.IsIdleFXLoop = true;
        // At the end of "Open", and not at the press, the contents are made or switched on.
        animator.At("Open", 1, present, &PresentAnimator::IsOpened);
      }};
}

void PresentHint::OnLateFrame() {
  const Ref<PresentAnimator> present = scenes::Active().FindFirst<PresentAnimator>();
  // No present, or one being opened, hides the label. Only the label is switched, so this
  // component's own node stays active and goes on checking.
  const bool waiting = present && present->presentState() != PresentAnimator::presentStates::Opening;
  if (const Ref<Node> label = node().Find("Label"); label && label->activeSelf() != waiting)
    label->SetActive(waiting);
}

}  // namespace kk::soap_cutting
