// 10,000 sprites, each moved by its own component, against a bare loop that draws the same quads in one
// call. The two take turns, so that both meet the same load on the machine.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/core.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "platform/gl_context.h"
#include "stopwatch.h"

namespace kk::bench {
namespace {

constexpr int kSprites = 10000;
constexpr int kWidth = 540, kHeight = 960;
/// In pixels; the camera shows one unit as one pixel.
constexpr int kSide = 4;
// Thirty rounds of ten frames give each side 300 samples, and the medians are taken over those.
constexpr int kRounds = 30, kFramesPerRound = 10;

struct Mote {
  Vec2 position;
  Vec2 velocity;

  // A mote turns only after it has crossed an edge, and keeps its speed, so its next move brings
  // it back inside and it can't stick there. At x 270.5 with velocity 1 it turns, and a frame
  // later it is at 269.5.
  void Move() {
    position += velocity;
    if (std::abs(position.x) > kWidth / 2) velocity.x = -velocity.x;
    if (std::abs(position.y) > kHeight / 2) velocity.y = -velocity.y;
  }
};

// Uses plain arithmetic and no random numbers, so the engine's motes and the bare loop's start out
// alike. Mote 20 lands at 740 % 540 - 270 = -70 across and 2020 % 960 - 480 = -380 up.
std::vector<Mote> ScatterMotes() {
  std::vector<Mote> motes;
  for (int i = 0; i < kSprites; ++i) {
    motes.push_back({{i * 37 % kWidth - kWidth / 2, i * 101 % kHeight - kHeight / 2}, Direction(i * 7.f)});
  }
  return motes;
}

Bitmap MotePicture() { return Bitmap(kSide, kSide, {255, 200, 120, 220}); }

class Drift final : public Component {
 public:
  explicit Drift(Mote mote) : mote_(mote) {}

  void OnFrame() override {
    mote_.Move();
    node().SetLocalPosition(mote_.position);
  }

 private:
  Mote mote_;
};

void BuildMotes(Scene& scene) {
  scene.Add("Camera").At(0, 0, -10).With<Camera>().SetOrthographic(kWidth);
  const Sprite sprite = Sprite(Texture(MotePicture())).WithPixelSize(Vec2(kSide * screen::kPixelsPerUnit));
  for (const Mote& mote : ScatterMotes()) {
    Node& node = scene.Add("Mote");
    node.With<SpriteRenderer>(sprite);
    node.With<Drift>(mote);
  }
}

// Divides by half of kWidth and half of kHeight, so x from -270 to 270 and y from -480 to 480 fill
// clip space. A change to either constant has to be made here too.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position / vec3(270, 480, 1), 1);
})";

constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColor;
out vec4 color;
void main() { color = texture(picture, vUv) * vColor; })";

/// Its GL objects end with the process.
class BareLoop {
 public:
  // The member initialisers run before this body and already call glCreateProgram, so a GL context
  // must be current when the object is made.
  BareLoop() {
    MakeTarget();
    MakeProgram();
    MakeBuffers();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 MotePicture().pixels().data());
    // The default minifying filter wants mipmaps; with only this one level the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  /// Takes the context back from the engine.
  void Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kWidth, kHeight);
    // A scissor left on would cut off the clear as well as the quads.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A sampler object bound to unit 0 would override the filter and wrapping set on the texture.
    glBindSampler(0, 0);
    glBindVertexArray(array_);
    // The vertex array object remembers the index buffer but not this binding, which glBufferData
    // in Frame writes through.
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  }

  void Frame() {
    Vertex* vertex = vertices_.data();
    for (Mote& mote : motes_) {
      mote.Move();
      // The order of the corners must match the index pattern in MakeBuffers. They lie 2 pixels
      // either side of the middle: a mote at (10, 20) has its first corner at (8, 18).
      for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        *vertex++ = {Vec3(mote.position + (corner - 0.5f) * float{kSide}, 0), corner, Rgba8::White()};
      }
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glBufferData(GL_ARRAY_BUFFER, std::span(vertices_).size_bytes(), vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_INT, nullptr);
    // Waits until the GPU has finished, so that the measured time holds the drawing and not just
    // the queueing of commands.
    glFinish();
  }

 private:
  void MakeTarget() {
    GLuint color = 0;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  }

  void MakeProgram() {
    for (const auto [stage, text] :
         {std::pair{GL_VERTEX_SHADER, kVertexShader}, {GL_FRAGMENT_SHADER, kFragmentShader}}) {
      const GLuint shader = glCreateShader(stage);
      glShaderSource(shader, 1, &text, nullptr);
      glCompileShader(shader);
      glAttachShader(program_, shader);
    }
    glLinkProgram(program_);
  }

  // The array object is bound first because it records both the attribute layout and the index
  // buffer. The vertex buffer must be bound before the attributes are set, since each takes the
  // buffer bound at that moment; refilling it in Frame keeps its name, so the layout stays valid.
  void MakeBuffers() {
    glGenVertexArrays(1, &array_);
    glBindVertexArray(array_);
    glGenBuffers(2, buffers_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    const auto point = [](GLuint index, int size, GLenum type, std::size_t offset) {
      glEnableVertexAttribArray(index);
      // GL_TRUE turns the colour bytes into 0 to 1, so 255 reads as 1; on the float attributes it
      // has no effect.
      glVertexAttribPointer(index, size, type, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    point(0, 3, GL_FLOAT, offsetof(Vertex, position));
    point(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    point(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));

    std::vector<GLuint> indices;
    for (GLuint quad = 0; quad < kSprites; ++quad) {
      // The two triangles share the diagonal from corner 0 to corner 2: quad 1 uses vertices 4, 5,
      // 6 and 4, 6, 7.
      for (const GLuint corner : {0, 1, 2, 0, 2, 3}) indices.push_back(quad * 4 + corner);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
  }

  std::vector<Mote> motes_ = ScatterMotes();
  std::vector<Vertex> vertices_ = std::vector<Vertex>(kSprites * 4);
  GLuint program_ = glCreateProgram();
  GLuint framebuffer_ = 0, texture_ = 0, array_ = 0, buffers_[2] = {};
};

void Sprites(benchmark::State& state) {
  platform::RequireGl();
  Engine engine;
  screen::Fit({kWidth, kHeight});
  BuildMotes(scenes::Active());
  std::vector<double> stepTimes;
  // Times the step by itself inside the whole frame, so step_ms is a part of engine_ms.
  const auto engineFrame = [&] {
    stepTimes.push_back(Milliseconds([&] { engine.Step(); }));
    render::DrawOffscreen(kWidth, kHeight);
  };
  // One frame before the rounds keeps the engine's first-frame work out of engineTimes, though its
  // step does enter stepTimes.
  engineFrame();
  BareLoop bare;

  std::vector<double> engineTimes, bareTimes;
  for (auto _ : state) {
    // The engine's frames come last in each round and use the same context, so the bare loop's
    // state is bound anew, outside the timing.
    bare.Bind();
    for (int i = 0; i < kFramesPerRound; ++i) bareTimes.push_back(Milliseconds([&] { bare.Frame(); }));
    for (int i = 0; i < kFramesPerRound; ++i) engineTimes.push_back(Milliseconds(engineFrame));
  }
  // A figure counts only if the work was done: two triangles to a sprite make 20,000.
  if (glGetError() != GL_NO_ERROR || render::stats().triangles != kSprites * 2) {
    return state.SkipWithError("The sprites were not all drawn");
  }
  const double engineMs = Percentile(engineTimes, 50), bareMs = Percentile(bareTimes, 50);
  state.counters["engine_ms"] = engineMs;
  state.counters["bare_ms"] = bareMs;
  state.counters["step_ms"] = Percentile(stepTimes, 50);
  // A ratio of 2.00 means that the engine's median frame took twice as long as the bare loop's.
  fmt::print("sprites_ratio {:.2f}\n", engineMs / bareMs);
}

BENCHMARK(Sprites)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kk::bench
