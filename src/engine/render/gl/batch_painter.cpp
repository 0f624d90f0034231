/*
 * Puts batches on the bound surface as GL state and indexed draw calls. Draw and Fill both start
 * with Begin, which picks or builds the program variant, sets scissor, blending, depth, textures
 * and uniforms, and returns null when nothing can be drawn. Only after that are the placement set,
 * the geometry bound and the indices drawn. Batches of meshes go on to DrawMeshes, which joins
 * small neighbours into one call. GL keeps its state between calls, so every draw sets anew what
 * the one before it may have changed.
 */
#include "engine/render/gl/batch_painter.h"

#include <algorithm>

namespace kk::render::gl {
namespace {

/// Fewer meshes than this are not worth moving to world space on the processor, nor are larger.
constexpr std::size_t kMinMeshesMerged = 6;
// Counted over the whole buffer even when a command draws only part of it, since merging copies
// every vertex.
constexpr std::size_t kMaxVerticesMerged = 2000;
/// Textures are made and filled on a unit that no shader reads.
constexpr GLenum kScratchUnit = GL_TEXTURE15;

// A sampler overrides the parameters of the texture bound to its unit, so one texture can be
// clamped in one draw and repeated in the next.
Sampler MakeSampler(GLenum wrap, GLenum minFilter) {
  auto sampler = Sampler::Make();
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return sampler;
}

void Switch(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

// Masked batches blend even when opaque, because coverage makes their edges partly transparent.
// Shapes of a mask are joined with GL_MAX, which ignores the blend factors: two overlapping shapes
// of coverage 0.5 give 0.5, where laying one over the other would give 0.75.
void SetBlending(const Batch::Key& key) {
  const bool shaping = key.shapes != DrawList::kNoMask;
  Switch(GL_BLEND, key.blend != Blend::Opaque || key.mask != DrawList::kNoMask || shaping);
  glBlendEquation(shaping ? GL_MAX : GL_FUNC_ADD);
  if (key.blend == Blend::Additive) {
    // Adds to the colour but leaves the target's alpha as it was.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  } else if (key.blend == Blend::Multiply) {
    // Gives source * target + target * (1 - alpha), for premultiplied colours. A source of 0.25
    // with alpha 0.5 over 0.8 gives 0.2 + 0.4 = 0.6, and a clear source leaves the target
    // unchanged.
    glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  } else {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void SetDepthAndCulling(const Batch::Key& key) {
  Switch(GL_DEPTH_TEST, key.depth != Depth::Off);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(key.depth == Depth::TestAndWrite);
  // Flat things show from both sides, whatever their material says.
  const Cull cull = key.meshes ? key.material.cull() : Cull::None;
  Switch(GL_CULL_FACE, cull != Cull::None);
  glCullFace(cull == Cull::Front ? GL_FRONT : GL_BACK);
}

void SetPlacement(const Program& program, const View& view, const Mat4& toWorld, Color tint) {
  const Program::BuiltIns& at = program.builtIns();
  const Mat4 toClip = view.viewProjection * toWorld;
  const Mat3 normalMatrix = NormalMatrix(toWorld);
  glUniformMatrix4fv(at.modelViewProjection, 1, GL_FALSE, &toClip[0].x);
  glUniformMatrix4fv(at.model, 1, GL_FALSE, &toWorld[0].x);
  glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, &normalMatrix[0].x);
  glUniform4f(at.tint, tint.r, tint.g, tint.b, tint.a);
  // Front faces wind clockwise. A mirroring matrix turns the winding round, so the front is
  // switched with it and culling keeps removing the same side.
  glFrontFace(Mirrors(toWorld) ? GL_CCW : GL_CW);
}

// Uniforms keep their value in the program, so one without a value, or with a value of another
// kind, is set to zero rather than left with what an earlier material gave it. A single float
// fills every component: 0.5 for a vec2 becomes (0.5, 0.5).
void SetNumbers(const Program::Uniform& uniform, const ShaderValues::Value* value) {
  Vec4 vector(0);
  Mat4 matrix(0);
  if (const auto* given = std::get_if<float>(value)) vector = Vec4(*given);
  if (const auto* given = std::get_if<Vec4>(value)) vector = *given;
  if (const auto* given = std::get_if<Mat4>(value)) matrix = *given;
  const Mat3 corner(matrix);
  switch (uniform.type) {
    case GL_INT:
    case GL_BOOL: return glUniform1i(uniform.location, static_cast<int>(vector.x));
    case GL_FLOAT: return glUniform1f(uniform.location, vector.x);
    case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, 1, &vector.x);
    case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, 1, &vector.x);
    case GL_FLOAT_VEC4: return glUniform4fv(uniform.location, 1, &vector.x);
    case GL_FLOAT_MAT3: return glUniformMatrix3fv(uniform.location, 1, GL_FALSE, &corner[0].x);
    case GL_FLOAT_MAT4: return glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &matrix[0].x);
  }
}

}  // namespace

BatchPainter::BatchPainter(TextureStore& textures, const ShaderValues& globals)
    : textures_(textures),
      globals_(globals),
      clamping_(MakeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_NEAREST)),
      repeating_(MakeSampler(GL_REPEAT, GL_LINEAR_MIPMAP_NEAREST)),
      comparing_(MakeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR)) {
  glSamplerParameteri(comparing_, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glActiveTexture(kScratchUnit);
  const Rgba8 white = Rgba8::White();
  // One triangle reaching past the surface covers it without a diagonal seam. Its long side runs
  // through (1, 1), where the texture coordinates are just (1, 1), so the visible part spans 0 to
  // 1.
  const Vertex corners[] = {
      {{-1, -1, 0}, {0, 0}, white}, {{-1, 3, 0}, {0, 2}, white}, {{3, -1, 0}, {2, 0}, white}};
  const std::uint32_t triangle[] = {0, 1, 2};
  fullSurface_.SendFlat(corners, triangle);
}

void BatchPainter::BeginFrame(float time) {
  time_ = time;
  stats_ = {};
}

void BatchPainter::Draw(const DrawList& list, const Batch& batch, const Setup& setup) {
  const Program* program = Begin(batch.key, setup);
  if (!program) return;
  if (batch.key.meshes) return DrawMeshes(*program, list, batch);
  // Flat vertices need no matrix of their own, so the batch is placed with the identity and tinted
  // by the material alone.
  SetPlacement(*program, setup.view, Mat4(1), batch.key.material.color());
  geometry_.BindFlat(batch.quads);
  DrawIndices(batch.firstIndex, batch.indexCount);
}

void BatchPainter::Fill(GLuint texture, const Material& material, bool blended, const Setup& setup) {
  const Program* program = Begin({.material = material, .texture = texture, .clip = setup.area}, setup);
  if (!program) return;
  // Overrides the choice Begin made from the key, so it has to come after it.
  Switch(GL_BLEND, blended);
  SetPlacement(*program, setup.view, Mat4(1), material.color());
  fullSurface_.BindFlat();
  DrawIndices(0, 3);
}

const Program* BatchPainter::Begin(const Batch::Key& key, const Setup& setup) {
  const PixelRect area = key.clip.Intersection(setup.area);
  if (area.empty()) return nullptr;
  const Material& material = key.material;
  const Shader& shader = material.shader();
  const Variant variant{setup.pass, setup.mask != 0, key.shapes != DrawList::kNoMask};
  const std::size_t hash = shader.source() ? shader.source()->hash : 0;
  // The program is built only when the key is new. One that fails stays in the map as invalid, so
  // it is not compiled again at every draw. Map entries do not move, so the returned pointer
  // outlasts later insertions.
  const Program& program = programs_.try_emplace({hash, variant}, shader, variant).first->second;
  if (!program.valid()) return nullptr;

  glUseProgram(program.name());
  Scissor(setup.surface, area);
  SetBlending(key);
  SetDepthAndCulling(key);
  BindTexture(Program::kMainUnit, key.texture, material.repeats() ? repeating_ : clamping_);
  BindTexture(Program::kMaskUnit, setup.mask, clamping_);

  const Program::BuiltIns& at = program.builtIns();
  const View& view = setup.view;
  const Vec2 scale = material.textureScale();
  // Whole steps make no difference to a repeating texture, and dropping them keeps precision when
  // an offset grows: 1000.25 becomes 0.25, and -0.25 becomes 0.75.
  const Vec2 offset = glm::fract(material.textureOffset());
  glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, &view.viewProjection[0].x);
  glUniform4f(at.cameraPosition, view.position.x, view.position.y, view.position.z, !view.orthographic);
  glUniform3fv(at.cameraForward, 1, &view.forward.x);
  glUniform1f(at.time, time_);
  glUniform4f(at.uvTransform, scale.x, scale.y, offset.x, offset.y);
  // 1 for opaque batches and 0 for the rest.
  glUniform1f(at.minAlpha, key.blend == Blend::Opaque);
  const PixelRect& viewport = setup.surface.viewport;
  glUniform3f(at.maskPlace, viewport.x, viewport.y, key.masking == Masking::Outside);
  glUniform4f(at.viewport, viewport.x, viewport.y, 1.f / viewport.width, 1.f / viewport.height);
  SetUniforms(program, material);
  return &program;
}

// A material's own value goes before a global one of the same name. Textures take successive units
// after the built-in ones, and a sampler without a texture gets what the store holds for the empty
// one.
void BatchPainter::SetUniforms(const Program& program, const Material& material) {
  int unit = Program::kFirstFreeUnit;
  for (const Program::Uniform& uniform : program.uniforms()) {
    const ShaderValues::Value* value = material.values().Find(uniform.name);
    if (!value) value = globals_.Find(uniform.name);
    if (uniform.type != GL_SAMPLER_2D && uniform.type != GL_SAMPLER_2D_SHADOW) {
      SetNumbers(uniform, value);
      continue;
    }
    const Texture* texture = std::get_if<Texture>(value);
    const Sampler& sampler = uniform.type == GL_SAMPLER_2D_SHADOW ? comparing_
                             : material.repeats()                 ? repeating_
                                                                  : clamping_;
    BindTexture(unit, textures_.Find({texture ? *texture : Texture()}).texture, sampler);
    glUniform1i(uniform.location, unit++);
  }
}

void BatchPainter::BindTexture(int unit, GLuint texture, GLuint sampler) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(unit, sampler);
  // Going back to the scratch unit keeps a texture made or filled later from replacing one that a
  // shader is about to read.
  glActiveTexture(kScratchUnit);
}

void BatchPainter::DrawMeshes(const Program& program, const DrawList& list, const Batch& batch) {
  const Material& material = batch.key.material;
  const auto& source = material.shader().source();
  // Merging bakes the placement into the vertices and leaves the identity as model matrix, which a
  // shader's own vertex stage may not expect.
  const bool mayMerge = !(source && source->ownVertexStage);
  std::vector<const DrawList::Command*> small;
  const auto drawAlone = [&](const DrawList::Command* command) {
    const DrawList::PlacedMesh& mesh = list.meshes()[command->mesh];
    SetPlacement(program, list.view(), mesh.toWorld, material.color() * mesh.tint);
    geometry_.BindMesh(mesh.buffer);
    DrawIndices(command->firstIndex, command->indexCount);
  };
  const auto drawSmall = [&] {
    // Five waiting meshes make five calls, six make one.
    if (small.size() < kMinMeshesMerged) {
      std::ranges::for_each(small, drawAlone);
    } else {
      // Each mesh's tint is already in the merged vertex colours, so only the material's colour is
      // left to apply.
      SetPlacement(program, list.view(), Mat4(1), material.color());
      DrawIndices(0, geometry_.BindMerged(list, small));
    }
    small.clear();
  };

  for (const Batch::Member& member : batch.members) {
    const MeshBuffer& buffer = list.meshes()[member.command->mesh].buffer;
    if (mayMerge && buffer.data()->vertices.size() <= kMaxVerticesMerged) {
      small.push_back(member.command);
    } else {
      // The waiting small meshes come earlier in the batch, so they are drawn first to keep its
      // order.
      drawSmall();
      drawAlone(member.command);
    }
  }
  drawSmall();
}

void BatchPainter::DrawIndices(std::size_t first, std::size_t count) {
  // With a buffer bound, GL takes the last argument as an offset in bytes: first index 6 starts at
  // byte 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(count / 3);
}

}  // namespace kk::render::gl
