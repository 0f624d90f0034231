/*
 * Keeps a shader's settings behind shared handles. Getters go through `Read`, which falls back to
 * one plain set of defaults, while setters go through `Change`, which makes the data on first use.
 * Copies of a material share that data once it exists; copies of an empty one part ways, each
 * making its own at its first change. Uniforms without a field of their own go by name into a
 * short list that is searched from the front.
 */
#include "engine/render/material.h"

#include "engine/core/assets.h"

namespace kk {
namespace {

// `std::get_if` gives null for a null pointer as well as for another type, so a missing name and a
// value set as something else both yield the fallback: `GetVector` on a name set with `SetFloat`
// returns zero.
template <class T>
T ValueOr(const ShaderValues& values, std::string_view name, T fallback) {
  const T* value = std::get_if<T>(values.Find(name));
  return value ? *value : fallback;
}

}  // namespace

Shader::Shader(std::string_view asset) : Shader(FromSource(std::string(asset), assets::Read(asset))) {}

Shader Shader::FromSource(std::string name, std::string text) {
  Shader shader;
  // The hash and the search below both read the text, so they must come before it is moved into
  // the source. Shaders compare by the address of that source: two made from equal text are not
  // equal.
  const std::size_t hash = std::hash<std::string>{}(text);
  const bool ownVertexStage = text.find("#ifdef VERTEX") != std::string::npos;
  shader.source_ = std::make_shared<Source>(std::move(name), std::move(text), hash, ownVertexStage);
  return shader;
}

// Replaces a value in place, even by one of another type, so a name occurs only once and `Find`
// can stop at its first match.
void ShaderValues::Set(std::string_view name, Value value) {
  for (Entry& entry : entries_) {
    if (entry.name != name) continue;
    entry.value = std::move(value);
    return;
  }
  entries_.push_back({std::string(name), std::move(value)});
}

// The pointer leads into the list: a later `Set` that adds a name may move the entries and leave
// it dangling.
const ShaderValues::Value* ShaderValues::Find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return &entry.value;
  }
  return nullptr;
}

struct Material::Data {
  Shader shader;
  Blend blend = Blend::Alpha;
  Depth depth = Depth::Test;
  Cull cull = Cull::None;
  Color color{1, 1, 1, 1};
  Vec2 textureOffset{0};
  Vec2 textureScale{1};
  bool repeats = false;
  ShaderValues values;
};

const Material::Data& Material::Read() const {
  static const Data kPlain;
  return data_ ? *data_ : kPlain;
}

// The one place that makes the data, so calling it turns an empty material into a real one, even
// if the value then set equals the default.
Material::Data& Material::Change() {
  if (!data_) data_ = std::make_shared<Data>();
  return *data_;
}

Material::Material(Shader shader) { SetShader(std::move(shader)); }

Material Material::Additive() { return Material().SetBlend(Blend::Additive); }

Material Material::Solid(Shader shader) {
  return Material(std::move(shader))
      .SetBlend(Blend::Opaque)
      .SetDepth(Depth::TestAndWrite)
      .SetCull(Cull::Back);
}

// Copies through `Read`, so the clone of an empty material is a real one with the plain settings.
Material Material::Clone() const {
  Material copy;
  copy.Change() = Read();
  return copy;
}

const Shader& Material::shader() const { return Read().shader; }
Blend Material::blend() const { return Read().blend; }
Depth Material::depth() const { return Read().depth; }
Cull Material::cull() const { return Read().cull; }
Color Material::color() const { return Read().color; }
Vec2 Material::textureOffset() const { return Read().textureOffset; }
Vec2 Material::textureScale() const { return Read().textureScale; }
bool Material::repeats() const { return Read().repeats; }
const ShaderValues& Material::values() const { return Read().values; }

Material& Material::SetShader(Shader shader) {
  Change().shader = std::move(shader);
  return *this;
}

Material& Material::SetBlend(Blend blend) {
  Change().blend = blend;
  return *this;
}

Material& Material::SetDepth(Depth depth) {
  Change().depth = depth;
  return *this;
}

Material& Material::SetCull(Cull cull) {
  Change().cull = cull;
  return *this;
}

Material& Material::SetColor(Color color) {
  Change().color = color;
  return *this;
}

Material& Material::SetTextureOffset(Vec2 offset) {
  Change().textureOffset = offset;
  // `Change` has just made sure that there is data, so it can be used directly.
  data_->repeats = true;
  return *this;
}

Material& Material::SetTextureScale(Vec2 scale) {
  Change().textureScale = scale;
  data_->repeats = true;
  return *this;
}

Material& Material::SetFloat(std::string_view name, float value) {
  Change().values.Set(name, value);
  return *this;
}

Material& Material::SetVector(std::string_view name, Vec4 value) {
  Change().values.Set(name, value);
  return *this;
}

Material& Material::SetColor(std::string_view name, Color value) {
  // The main colour lives in its own field, not among the named values, so both names for it must
  // lead there.
  if (name == kMainColor) return SetColor(value);
  return SetVector(name, {value.r, value.g, value.b, value.a});
}

Material& Material::SetMatrix(std::string_view name, const Mat4& value) {
  Change().values.Set(name, value);
  return *this;
}

Material& Material::SetTexture(std::string_view name, Texture value) {
  Change().values.Set(name, std::move(value));
  return *this;
}

float Material::GetFloat(std::string_view name) const { return ValueOr(values(), name, 0.f); }

Vec4 Material::GetVector(std::string_view name) const { return ValueOr(values(), name, Vec4(0)); }

// A name that was never set comes back as clear black, with an alpha of 0.
Color Material::GetColor(std::string_view name) const {
  if (name == kMainColor) return color();
  const Vec4 value = GetVector(name);
  return {value.x, value.y, value.z, value.w};
}

Texture Material::GetTexture(std::string_view name) const { return ValueOr(values(), name, Texture()); }

}  // namespace kk
