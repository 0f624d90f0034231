/*
 * Builds a GL program from a shader's text and a variant, then finds its uniforms. The constructor
 * wraps the text, or a plain stand-by when there is none, in common GLSL, with the variant as
 * macros at the top. The shader supplies Shade, and the fragment tail's main calls it and applies
 * the mask. Only after a successful link does FindUniforms run, parting the built-ins from the
 * uniforms that are listed by name.
 */
#include "engine/render/gl/program.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/log.h"

namespace kk::render::gl {
namespace {

// VARYING becomes out in the vertex stage and in in the fragment stage, so both share these
// declarations. ToCamera treats uCameraPosition as a point when w is above 0.5; otherwise all
// surfaces look back along uCameraForward. In ScreenPosition, a picture that starts at x 100 and
// is 200 wide puts x 200 at (200 - 100) / 200 * 2 - 1 = 0.
constexpr const char* kCommon = R"(
precision highp float;
precision highp int;
precision highp sampler2DShadow;
uniform mat4 uModelViewProjection, uModel, uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uTime;
// Where the picture lies in its target, in pixels, and one over its size.
uniform vec4 uViewport;
uniform sampler2D _MainTex;
VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec3 vWorld, vNormal, vLocal;

vec3 ToCamera(vec3 world) {
  return uCameraPosition.w > 0.5 ? normalize(uCameraPosition.xyz - world) : -uCameraForward;
}

// The pixel's place in the picture, from -1 to 1 as in clip space.
#ifndef VERTEX
vec2 ScreenPosition() { return (gl_FragCoord.xy - uViewport.xy) * uViewport.zw * 2.0 - 1.0; }
#endif
)";

// The locations must match the order of the Attribute enum. Emit multiplies colour by alpha, so
// later stages work with premultiplied colour.
constexpr const char* kVertexHead = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;
layout(location = 4) in vec3 aLocal;
uniform vec4 uTint, uUvTransform;

void Emit(vec3 position, vec3 normal) {
  vec4 color = aColor * uTint;
  vColor = vec4(color.rgb * color.a, color.a);
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vWorld = (uModel * vec4(position, 1.0)).xyz;
  vNormal = uNormalMatrix * normal;
  vLocal = aLocal;
  gl_Position = uModelViewProjection * vec4(position, 1.0);
}
)";

constexpr const char* kPlainVertex = "void main() { Emit(aPosition, aNormal); }";

// The bias keeps the larger level down to half size, where filtering it is still exact.
constexpr const char* kPlainShade = "vec4 Shade() { return texture(_MainTex, vUv, -0.6) * vColor; }";

// A uMaskPlace.z of 0 keeps the mask's coverage and 1 inverts it, so 0.25 becomes 0.75. Masking
// follows the alpha floor, so even a pixel forced opaque can be masked away. Shaping copies alpha
// into every channel, which lets a target with only red receive it.
constexpr const char* kFragmentTail = R"(
uniform float uMinAlpha;
uniform sampler2D uMask;
uniform vec3 uMaskPlace;
out vec4 oColor;

void main() {
  vec4 color = Shade();
  color.a = max(color.a, uMinAlpha);
#if MASKED
  color *= abs(uMaskPlace.z - texelFetch(uMask, ivec2(gl_FragCoord.xy - uMaskPlace.xy), 0).r);
#endif
#if SHAPING
  color = color.aaaa;
#endif
  oColor = color;
}
)";

constexpr GLsizei kMaxLog = 2048;

/// Returns the compiler's complaints, if it failed.
std::string Attach(GLuint program, GLenum stage, const std::string& text) {
  const GLuint shader = glCreateShader(stage);
  const char* characters = text.c_str();
  glShaderSource(shader, 1, &characters, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  char log[kMaxLog] = "";
  if (!compiled) glGetShaderInfoLog(shader, kMaxLog, nullptr, log);
  // An attached shader is only marked here; GL frees it along with the program.
  glDeleteShader(shader);
  return log;
}

}  // namespace

Program::Program(const Shader& shader, Variant variant) {
  const Shader::Source* source = shader.source().get();
  const std::string head =
      fmt::format("#version 300 es\n#define PASS {}\n#define MASKED {:d}\n#define SHAPING {:d}\n",
                  variant.pass, variant.masked, variant.shaping);
  // A source with its own vertex stage goes into both stages, and tells them apart by VERTEX. The
  // line directive makes the compiler count lines from the start of the shader's own text.
  std::string log =
      Attach(name_, GL_VERTEX_SHADER,
             fmt::format("{}#define VERTEX\n#define VARYING out\n{}{}#line 1\n{}\n", head, kCommon,
                         kVertexHead, source && source->ownVertexStage ? source->text : kPlainVertex));
  log += Attach(name_, GL_FRAGMENT_SHADER,
                fmt::format("{}#define VARYING in\n{}#line 1\n{}\n{}", head, kCommon,
                            source ? source->text : kPlainShade, kFragmentTail));
  // Linking fails if either stage did not compile, so one status check covers all three steps.
  glLinkProgram(name_);
  GLint linked = 0;
  glGetProgramiv(name_, GL_LINK_STATUS, &linked);
  valid_ = linked;
  if (valid_) {
    FindUniforms();
    return;
  }
  char linkLog[kMaxLog] = "";
  glGetProgramInfoLog(name_, kMaxLog, nullptr, linkLog);
  LogFault("The shader \"{}\" does not compile: {}{}", source ? source->name : "plain", log, linkLog);
}

void Program::FindUniforms() {
  std::set<GLint> taken;
  // A uniform that the linker dropped has location -1. It joins the set too, and GL ignores values
  // sent to it.
  const auto take = [&](const char* uniform) {
    return *taken.insert(glGetUniformLocation(name_, uniform)).first;
  };
  // The order follows the fields of BuiltIns, which are filled by position.
  builtIns_ = {
      take("uModelViewProjection"), take("uModel"),         take("uNormalMatrix"), take("uViewProjection"),
      take("uCameraPosition"),      take("uCameraForward"), take("uTime"),         take("uTint"),
      take("uUvTransform"),         take("uMinAlpha"),      take("uMaskPlace"),    take("uViewport")};
  // glUniform1i writes to the current program, so this must come first. The sampler units then
  // stay set for the program's life.
  glUseProgram(name_);
  glUniform1i(take("_MainTex"), kMainUnit);
  glUniform1i(take("uMask"), kMaskUnit);

  GLint count = 0;
  glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char text[128];
    GLint elements = 0;
    GLenum type = 0;
    glGetActiveUniform(name_, i, sizeof text, nullptr, &elements, &type, text);
    const std::string_view first = text;
    // GL reports an array once, under its first element: uGlow[0] with 3 elements is listed here
    // as uGlow[0], uGlow[1] and uGlow[2].
    for (GLint element = 0; element < elements; ++element) {
      std::string uniform =
          element == 0 ? text : fmt::format("{}[{}]", first.substr(0, first.rfind('[')), element);
      const GLint location = glGetUniformLocation(name_, uniform.c_str());
      if (!taken.contains(location)) uniforms_.push_back({std::move(uniform), type, location});
    }
  }
}

}  // namespace kk::render::gl
