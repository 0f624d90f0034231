#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace kk {

/// GLSL ES 3.00 that defines `vec4 Shade()`, a pixel's colour with premultiplied alpha:
///
///   uniform float _Glow;
///   vec4 Shade() { return texture(_MainTex, vUv) * vColor * _Glow; }
///
/// docs/render.md lists what is declared for it. A shader that does not compile is a fault at its
/// first draw.
class Shader {
 public:
  struct Source {
    std::string name;
    std::string text;
    std::size_t hash = 0;
    bool ownVertexStage = false;
  };

  /// The plain shader: the main texture times the colour.
  Shader() = default;
  /// The data asset "<folder>/<name>.glsl". Throws when there is none.
  Shader(const char* asset) : Shader(std::string_view(asset)) {}
  Shader(std::string_view asset);
  static Shader FromSource(std::string name, std::string text);

  bool operator==(const Shader&) const = default;
  /// Null for the plain shader.
  const std::shared_ptr<const Source>& source() const { return source_; }

 private:
  std::shared_ptr<const Source> source_;
};

enum class Blend { Alpha, Additive, Multiply, Opaque };
/// Whether a mesh is hidden by nearer ones, and whether it hides farther things.
enum class Depth { Off, Test, TestAndWrite };
/// Front faces wind clockwise.
enum class Cull { None, Back, Front };

/// Named values for a shader's uniforms. A uniform that has none is zero, a sampler white.
class ShaderValues {
 public:
  using Value = std::variant<float, Vec4, Mat4, Texture>;
  struct Entry {
    std::string name;
    Value value;
  };

  void Set(std::string_view name, Value value);
  const Value* Find(std::string_view name) const;

 private:
  std::vector<Entry> entries_;
};

/// A shared handle to a shader and its settings: a change shows on everything that uses the
/// material. `Clone` makes one of your own. Setters chain:
///
///   auto glow = Material("lamp/glow.glsl").SetBlend(Blend::Additive).SetFloat("_Glow", 2);
class Material {
 public:
  /// No material: things draw plainly. It reads as a plain one and becomes one when first changed.
  Material() = default;
  explicit Material(Shader shader);
  /// A plain material that adds light.
  static Material Additive();
  /// A material for solid meshes: opaque, writing depth, with back faces culled.
  static Material Solid(Shader shader = {});

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const Material&) const = default;
  Material Clone() const;

  const Shader& shader() const;
  Blend blend() const;
  Depth depth() const;
  Cull cull() const;
  Material& SetShader(Shader shader);
  Material& SetBlend(Blend blend);
  Material& SetDepth(Depth depth);
  Material& SetCull(Cull cull);

  /// Multiplied into `vColor`.
  Color color() const;
  Material& SetColor(Color color);
  /// "_MainTex". A sprite's own picture takes its place.
  Texture mainTexture() const { return GetTexture("_MainTex"); }
  Material& SetMainTexture(Texture texture) { return SetTexture("_MainTex", std::move(texture)); }
  /// `vUv` is uv * scale + offset. Setting either makes the material's textures repeat.
  Vec2 textureOffset() const;
  Vec2 textureScale() const;
  bool repeats() const;
  Material& SetTextureOffset(Vec2 offset);
  Material& SetTextureScale(Vec2 scale);

  Material& SetFloat(std::string_view name, float value);
  /// Fills a `vec2`, `vec3` or `vec4`.
  Material& SetVector(std::string_view name, Vec4 value);
  /// "_Color" is the main colour, `color()`, under its shader name.
  Material& SetColor(std::string_view name, Color value);
  Material& SetMatrix(std::string_view name, const Mat4& value);
  Material& SetTexture(std::string_view name, Texture value);
  float GetFloat(std::string_view name) const;
  Vec4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Texture GetTexture(std::string_view name) const;
  const ShaderValues& values() const;

  /// The shader name of the main colour.
  static constexpr std::string_view kMainColor = "_Color";

 private:
  struct Data;
  const Data& Read() const;
  Data& Change();

  std::shared_ptr<Data> data_;
};

}  // namespace kk
