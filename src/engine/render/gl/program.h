#pragma once

#include <string>
#include <vector>

#include "engine/render/gl/objects.h"
#include "engine/render/material.h"

namespace kk::render::gl {

enum Attribute : GLuint { kPosition, kUv, kColor, kNormal, kLocal };

/// The ways in which one shader is compiled.
struct Variant {
  int pass = 0;
  /// Multiplies by a mask's coverage.
  bool masked = false;
  /// Writes coverage, for a mask.
  bool shaping = false;

  auto operator<=>(const Variant&) const = default;
};

/// A compiled shader and where its uniforms are.
class Program {
 public:
  /// One that the material or the globals fill.
  struct Uniform {
    std::string name;
    GLenum type;
    GLint location;
  };
  struct BuiltIns {
    GLint modelViewProjection, model, normalMatrix, viewProjection, cameraPosition, cameraForward, time, tint,
        uvTransform, minAlpha, maskPlace, viewport;
  };

  static constexpr int kMainUnit = 0, kMaskUnit = 1, kFirstFreeUnit = 2;

  /// Reports a fault, and is not valid, when the shader does not compile.
  Program(const Shader& shader, Variant variant);
  ~Program() { glDeleteProgram(name_); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool valid() const { return valid_; }
  GLuint name() const { return name_; }
  const BuiltIns& builtIns() const { return builtIns_; }
  const std::vector<Uniform>& uniforms() const { return uniforms_; }

 private:
  void FindUniforms();

  GLuint name_ = glCreateProgram();
  bool valid_ = false;
  BuiltIns builtIns_{};
  std::vector<Uniform> uniforms_;
};

}  // namespace kk::render::gl
