#include "webgl_api.h"

#include <GLES2/gl2.h>
#include <emscripten/html5_webgl.h>

#include <cmath>
#include <numbers>

#include "context_gl.h"
#include "points_frag.h"
#include "points_vert.h"

static_assert(glc::DEPTH_TEST == GL_DEPTH_TEST);
static_assert(glc::POINTS == GL_POINTS);
static_assert(glc::DEPTH_BUFFER_BIT == GL_DEPTH_BUFFER_BIT);
static_assert(glc::COLOR_BUFFER_BIT == GL_COLOR_BUFFER_BIT);

GLApi& ContextGL() {
  static WebGLApi api;
  return api;
}

namespace {

// The attributes' places, bound before the program is linked.
constexpr GLuint PositionAttribute = 0;
constexpr GLuint ColourAttribute = 1;
constexpr int FloatsPerPoint = 6;

GLuint CompileShader(GLenum kind, std::string_view source) {
  const GLuint shader = glCreateShader(kind);
  const GLchar* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  return shader;
}

std::array<double, 16> Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

}  // namespace

void WebGLApi::PrepareProgram() {
  const auto context = static_cast<int>(emscripten_webgl_get_current_context());
  if (context == FContext && FProgram != 0) return;
  FContext = context;
  FProgram = glCreateProgram();
  glAttachShader(FProgram, CompileShader(GL_VERTEX_SHADER, PointsVertexShader));
  glAttachShader(FProgram, CompileShader(GL_FRAGMENT_SHADER, PointsFragmentShader));
  glBindAttribLocation(FProgram, PositionAttribute, "position");
  glBindAttribLocation(FProgram, ColourAttribute, "colour");
  glLinkProgram(FProgram);
  glGenBuffers(1, &FBuffer);
}

void WebGLApi::Enable(std::uint32_t cap) { glEnable(cap); }
void WebGLApi::MatrixMode(std::uint32_t mode) { FMode = mode; }

void WebGLApi::LoadIdentity() {
  Matrix& m = Current();
  m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void WebGLApi::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  glViewport(x, y, width, height);
}

void WebGLApi::Clear(std::uint32_t mask) { glClear(mask); }

void WebGLApi::ClearColor(float red, float green, float blue, float alpha) {
  glClearColor(red, green, blue, alpha);
}

void WebGLApi::MultMatrix(const std::array<double, 16>& m) {
  Matrix& c = Current();
  Matrix product{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(c[k * 4 + row]) * m[col * 4 + k];
      product[col * 4 + row] = static_cast<float>(sum);
    }
  c = product;
}

void WebGLApi::Translatef(float x, float y, float z) {
  std::array<double, 16> m = Identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  MultMatrix(m);
}

// glRotatef's matrix: a turn of angle degrees about the axis (x, y, z),
// normalised; a zero axis leaves the matrix as it is.
void WebGLApi::Rotatef(float angle, float x, float y, float z) {
  const double length = std::sqrt(double{x} * x + double{y} * y + double{z} * z);
  if (length == 0) return;
  const double ux = x / length, uy = y / length, uz = z / length;
  const double radians = angle * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians), t = 1 - c;
  MultMatrix({t * ux * ux + c, t * ux * uy + s * uz, t * ux * uz - s * uy, 0,
              t * ux * uy - s * uz, t * uy * uy + c, t * uy * uz + s * ux, 0,
              t * ux * uz + s * uy, t * uy * uz - s * ux, t * uz * uz + c, 0,
              0, 0, 0, 1});
}

void WebGLApi::Perspective(double fovy, double aspect, double zNear, double zFar) {
  const double f = 1.0 / std::tan(fovy * std::numbers::pi / 360.0);
  const double depth = zNear - zFar;
  MultMatrix({f / aspect, 0, 0, 0,
              0, f, 0, 0,
              0, 0, (zFar + zNear) / depth, -1,
              0, 0, 2 * zFar * zNear / depth, 0});
}

void WebGLApi::Begin(std::uint32_t mode) {
  FInPoints = mode == glc::POINTS;
  FVertices.clear();
}

void WebGLApi::Color3f(float red, float green, float blue) { FColour = {red, green, blue}; }

void WebGLApi::Vertex3f(float x, float y, float z) {
  if (!FInPoints) return;
  FVertices.insert(FVertices.end(), {x, y, z, FColour[0], FColour[1], FColour[2]});
}

void WebGLApi::End() {
  if (!FInPoints) return;
  FInPoints = false;
  if (FVertices.empty()) return;
  PrepareProgram();
  glUseProgram(FProgram);
  glUniformMatrix4fv(glGetUniformLocation(FProgram, "modelview"), 1, GL_FALSE, FModelview.data());
  glUniformMatrix4fv(glGetUniformLocation(FProgram, "projection"), 1, GL_FALSE, FProjection.data());
  glUniform1f(glGetUniformLocation(FProgram, "pointSize"), FPointSize);
  glBindBuffer(GL_ARRAY_BUFFER, FBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(FVertices.size() * sizeof(float)),
               FVertices.data(), GL_STREAM_DRAW);
  constexpr GLsizei stride = FloatsPerPoint * sizeof(float);
  glEnableVertexAttribArray(PositionAttribute);
  glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(ColourAttribute);
  glVertexAttribPointer(ColourAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(FVertices.size() / FloatsPerPoint));
}

void WebGLApi::PointSize(float size) { FPointSize = size; }
