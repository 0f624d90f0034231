#include "engine/ui/text/detail/fonts.h"

#include "engine/core/assets.h"

namespace kk::ui {
namespace {

enum FaceId : uint32_t { kMedium, kBold, kCyrillicMedium, kCyrillicBold, kCjk };

struct FaceFile {
  const char* path;
  float thicken;  // In ems. As designed, the faces are too light beside chunky toys.
};

constexpr FaceFile kFaceFiles[] = {
    {"fonts/medium.ttf", 0.012f},   {"fonts/bold.ttf", 0.026f}, {"fonts/cyrillic.ttf", 0},
    {"fonts/cyrillic.ttf", 0.048f}, {"fonts/cjk.ttf", 0.02f},
};

}  // namespace

Glyph Fonts::Find(char32_t code, Weight weight) {
  const bool bold = weight == Weight::Bold;
  for (const FaceId id : {bold ? kBold : kMedium, bold ? kCyrillicBold : kCyrillicMedium, kCjk}) {
    const FontFace& face = Face(id);
    if (const uint32_t index = face.IndexOf(code)) return {id, index, face.Advance(index)};
  }
  return Find('?', weight);
}

float Fonts::Kerning(Glyph left, Glyph right) {
  return left.face == right.face ? Face(left.face).Kerning(left.index, right.index) : 0;
}

FontFace& Fonts::Face(uint32_t face) {
  if (!faces_[face]) {
    const FaceFile& file = kFaceFiles[face];
    faces_[face] = std::make_unique<FontFace>(assets::Read(file.path), file.thicken);
  }
  return *faces_[face];
}

}  // namespace kk::ui
