#include "activities/shaving/shaving.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "shell/strokes/checkpoints.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"

namespace kk::shaving {
namespace {

constexpr Vec2 kFacePlace{0, -4.03f};
// Low on the counter, yet clear of the bottom of the shortest screen.
constexpr Vec2 kRazorDock{2.3f, -2.6f};
constexpr float kBladeWidth = 1.05f;

// The foamed part of a face, in the face's own space (its origin is at the bottom of the shoulders).
constexpr Vec2 kHeadCentre{0, 5.9f};
constexpr Vec2 kHeadRadii{2.7f, 3.3f};
constexpr float kFoamTop = 5.15f;
constexpr float kCheckpointPitch = 0.6f;

enum Order { kHead = 2, kBeard = 4, kFoam = 5, kRazor = 8 };

struct Look {
  const char* face;
  Color hair;
};

const std::vector<Look>& Looks() {
  static const std::vector<Look> looks{
      {"face_sam", Color::Hex(0x6b4428)},  {"face_kofi", Color::Hex(0x2b211d)},
      {"face_rory", Color::Hex(0xc8622d)}, {"face_ken", Color::Hex(0x1f1c22)},
      {"face_walt", Color::Hex(0xd9d6d0)},
  };
  return looks;
}

/// Whether a point of a face lies under the foam: the lower half of the head, short of the mouth.
bool Foamed(Vec2 at) {
  const Vec2 d = (at - kHeadCentre) / (kHeadRadii - 0.45f);
  const bool mouth = std::abs(at.x) < 0.65f && at.y > 4.05f && at.y < 4.55f;
  return glm::dot(d, d) < 1 && at.y < kFoamTop && !mouth;
}

/// A friendly face with a beard under shaving foam. Each copy is another of the regulars.
Template Face(Ref<Mask> shaved) {
  return {"Face", [shaved](Node& face) {
            const Look& look = rng::Pick(Looks());
            Node& beard = face.Add("Beard");
            beard.With<SpriteRenderer>("shaving/beard_full", kBeard).SetColor(look.hair);
            beard.With<Masked>(shaved, Masking::Outside);
            Node& foam = face.Add("Foam");
            foam.With<SpriteRenderer>("shaving/foam", kFoam);
            foam.With<Masked>(shaved, Masking::Outside);
            face.Add("Head").With<SpriteRenderer>(Sprite("shaving/" + std::string(look.face)), kHead);
            // It pops into the chair.
            face.SetLocalScale(0.85f);
            tween::Scale(face, 1, 0.35s).Ease(Ease::OutBack);
          }};
}

Template Stroke() {
  return {"Stroke",
          [](Node& stroke) { stroke.With<LineRenderer>(kBladeWidth).brush = "shaving/blade_brush"; }};
}

ParticleSettings Shavings() {
  return {.sprites = {"kit/particle_puff"},
          .colors = {Color::Hex(0xffffff), Color::Hex(0xeef4fb), Color::Hex(0x6b5a4a)},
          .rate = 26,
          .shape = EmitterShape::Box(0.9f, 0.1f),
          .direction = Vec3(0, -1, 0),
          .spread = 40,
          .lifetime = {0.5f, 0.9f},
          .speed = {0.5f, 1.6f},
          .size = {0.12f, 0.32f},
          .gravity = 6,
          .drag = 1,
          .playOnEnable = false};
}

shell::shavingDragDrop& AddRazor(Scene& scene, Node& strokes) {
  Node& dock = scene.Add("Razor Dock").At(kRazorDock);
  auto& holder = scene.Add("Barber").With<shell::GameManagerGrassCutter>();
  // The area that the razor works in: a little more than any beard.
  holder.BL = dock.Add("BL").At(Vec2(-3.3f, -2.2f) - kRazorDock);
  holder.TR = dock.Add("TR").At(Vec2(3.3f, 2.0f) - kRazorDock);
  holder.ToolParent = dock;
  holder.LineParent = strokes;
  Node& rasp = scene.Add("Rasp");
  rasp.With<AudioSource>("shaving/rasp").Looping();
  holder.Cream_s = rasp;

  auto& razor = dock.Add("Razor").At(1.23f, -2.88f).With<shell::shavingDragDrop>();
  Node& picture = razor.node().Add("Picture");
  picture.With<SpriteRenderer>("shaving/razor", kRazor);
  picture.Add("Shavings").With<ParticleSystem>(Shavings());
  razor.node().With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
  // The head meets the checkpoints; the finger may take it by the handle too, which shaves nothing.
  razor.node().With<BoxCollider2D>(Vec2(1.3f, 0.9f)).offset = {0, -0.1f, 0};
  razor.node().With<BoxCollider3D>(Vec3(1.5f, 3.2f, 0.2f)).offset = {0, -1.3f, 0};
  razor.line = Stroke();
  razor.lineParent = strokes;
  razor.startWidth = razor.endWidth = kBladeWidth;
  razor.threshold = 0.04f;
  rasp.With<shell::StrokeVoice>().tool = razor.node();
  return razor;
}

Node& AddCheckpoints(Scene& scene) {
  Node& checkpoints = scene.Add("Beard Checkpoints").At(kFacePlace);
  // The chin, below the mouth, and the cheeks and lip.
  for (const float y : {3.2f, 3.85f, 4.75f}) {
    for (int column = -4; column <= 4; ++column) {
      const Vec2 at{column * kCheckpointPitch, y};
      if (!Foamed(at)) continue;
      auto& box = checkpoints.Add("Checkpoint").At(at).With<BoxCollider2D>(Vec2(0.3f));
      box.trigger = true;
    }
  }
  return checkpoints;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("shaving/parlour")});
  Node& strokes = scene.Add("Strokes");
  const Ref<Mask> shaved = strokes.With<Mask>();

  auto& shaving = scene.Add("Shaving").With<Shaving>();
  shaving.Prefab = Face(shaved);
  shaving.LineParent = strokes;
  shaving.CompleteCheck = AddCheckpoints(scene);
  for (const char* beard : {"beard_full", "beard_stubble", "beard_curly", "beard_chops"}) {
    shaving.HairSprites.emplace_back("shaving/" + std::string(beard));
  }
  Node& face = scene.Add("Face").At(kFacePlace);
  shaving.Prefab.build(face);
  face.child(0).Get<SpriteRenderer>()->SetSprite(rng::Pick(shaving.HairSprites));
  shaving.myObj1 = face;

  Node& cheer = scene.Add("Cheer").At(0, 2);
  cheer.With<ParticleSystem>(kit::OnDemand(kit::Sparkles(kWhite)));
  shaving.TaskParticle = cheer;

  shell::shavingDragDrop& razor = AddRazor(scene, strokes);
  auto& counter = razor.node().With<shell::CompleteCheck1>();
  counter.completeCheckGO = shaving.CompleteCheck;
  counter.nextObj = shaving.node();
  counter.nextEvent.Add(shaving, &Shaving::MaskingComplete);
  shell::AddToolHint(frame.canvas, razor.node(), 420);
  kit::AddHint(frame.hud, "Drag the razor over the foam");

  auto& sounds = shaving.node().With<AudioSource>();
  // The last wisps of beard and lather melt away, for a clean finish.
  shaving.faceShaved.Add(sounds, [&sounds, shaving = Ref(shaving)] {
    sounds.PlayOneShot("shaving/fresh");
    for (const char* part : {"Beard", "Foam"}) {
      if (const Ref<Node> layer = shaving->myObj1 ? shaving->myObj1->Find(part) : nullptr) {
        tween::Fade(*layer->Get<SpriteRenderer>(), 0, 0.5s);
      }
    }
  });
  shaving.faceArrived.Add(sounds, [&sounds] { sounds.PlayOneShot("kit/whoosh"); });
}

}  // namespace kk::shaving
