#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/bitmap.h"

namespace kk::render::gl {

/// Owns one GL object.
template <auto Generate, auto Delete>
class Object {
 public:
  Object() = default;
  Object(Object&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  Object& operator=(Object&& other) noexcept {
    std::swap(name_, other.name_);
    return *this;
  }
  ~Object() {
    if (name_) Delete(1, &name_);
  }

  static Object Make() {
    Object object;
    Generate(1, &object.name_);
    return object;
  }

  operator GLuint() const { return name_; }

 private:
  GLuint name_ = 0;
};

using Buffer = Object<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Object<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Object<glGenRenderbuffers, glDeleteRenderbuffers>;
using Sampler = Object<glGenSamplers, glDeleteSamplers>;
using TextureObject = Object<glGenTextures, glDeleteTextures>;
using VertexArray = Object<glGenVertexArrays, glDeleteVertexArrays>;

/// Somewhere to draw.
struct Surface {
  GLuint framebuffer = 0;
  PixelRect viewport;
  bool depthOnly = false;
};

/// A texture that can be drawn into.
struct Target {
  Target() = default;
  Target(int width, int height, GLenum format);

  Surface surface() const;
  std::size_t bytes() const;

  int width = 0, height = 0;
  GLenum format = 0;
  TextureObject texture;
  Framebuffer framebuffer;
};

inline constexpr GLenum kDepthFormat = GL_DEPTH_COMPONENT24;

TextureObject MakeTexture(int width, int height, int levels, GLenum format = GL_RGBA8);
/// Makes the surface current, with drawing confined to `area` of its viewport.
void Bind(const Surface& surface, const PixelRect& area);
void Scissor(const Surface& surface, const PixelRect& area);
/// Clears colour and depth within the scissor rectangle.
void Clear(Color color);

/// What the graphics chip holds for shared things, for as long as they live.
template <class Owner, class Value>
class Residents {
 public:
  struct Entry {
    // Owners come from make_shared, so this also keeps the address from being reused.
    std::weak_ptr<Owner> owner;
    Value value;
  };

  Value& operator[](const std::shared_ptr<Owner>& owner) {
    const auto [entry, added] = entries_.try_emplace(owner.get());
    if (added) entry->second.owner = owner;
    return entry->second.value;
  }

  /// Forgets the values whose owners are gone, after `release` has seen each.
  template <class Release>
  void Sweep(Release release) {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
      const bool gone = entry->second.owner.expired();
      if (gone) release(entry->second.value);
      entry = gone ? entries_.erase(entry) : std::next(entry);
    }
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::unordered_map<const Owner*, Entry> entries_;
};

}  // namespace kk::render::gl
