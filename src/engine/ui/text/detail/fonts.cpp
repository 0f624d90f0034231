/*
 * Picks a face for a character and loads faces on demand. Find tries the main face of the weight,
 * then the Cyrillic one, then the CJK one.
 */
#include "engine/ui/text/detail/fonts.h"

#include "engine/core/assets.h"

namespace kk::ui {
namespace {

enum FaceId : uint32_t { kMedium, kBold, kCyrillicMedium, kCyrillicBold, kCjk };

struct FaceFile {
  int file;       // In Fonts::kFiles.
  float thicken;  // In ems. As designed, the faces are too light beside chunky toys.
};

// Indexed by FaceId, so both must keep the same order. The two Cyrillic weights share a file and
// differ in thickening alone; CJK has one face for both weights.
constexpr FaceFile kFaceFiles[] = {{0, 0.012f}, {1, 0.026f}, {2, 0}, {2, 0.048f}, {3, 0.02f}};

}  // namespace

Glyph Fonts::Find(char32_t code, Weight weight) {
  const bool bold = weight == Weight::Bold;
  for (const FaceId id : {bold ? kBold : kMedium, bold ? kCyrillicBold : kCyrillicMedium, kCjk}) {
    const FontFace& face = Face(id);
    if (const uint32_t index = face.IndexOf(code)) return {id, index, face.Advance(index)};
  }
  // At least one face tried must have the question mark, as that ends the recursion.
  return Find('?', weight);
}

float Fonts::Kerning(Glyph left, Glyph right) {
  // Glyph indices of different faces cannot be compared, so such pairs get no kerning.
  return left.face == right.face ? Face(left.face).Kerning(left.index, right.index) : 0;
}

FontFace& Fonts::Face(uint32_t face) {
  if (!faces_[face]) {
    const FaceFile& file = kFaceFiles[face];
    faces_[face] = std::make_unique<FontFace>(assets::Read(Fonts::kFiles[file.file]), file.thicken);
  }
  return *faces_[face];
}

}  // namespace kk::ui
