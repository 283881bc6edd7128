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

void WebGLApi::LoadIdentity() { Current() = IdentityMatrix; }

void WebGLApi::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  glViewport(x, y, width, height);
  FViewport = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
               static_cast<float>(height)};
}

void WebGLApi::Clear(std::uint32_t mask) { glClear(mask); }

void WebGLApi::ClearColor(float red, float green, float blue, float alpha) {
  glClearColor(red, green, blue, alpha);
}

// The matrices are kept in single precision and multiplied as Mesa's
// fixed-function pipeline does (the frames are compared with its pictures):
// each element a sum of four single products.
void WebGLApi::MultMatrix(const Matrix& m) {
  Matrix& c = Current();
  c = Product(c, m);
}

WebGLApi::Matrix WebGLApi::Product(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = a[row] * b[col * 4];
      for (int k = 1; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      product[col * 4 + row] = sum;
    }
  return product;
}

void WebGLApi::Translatef(float x, float y, float z) {
  Matrix m = IdentityMatrix;
  m[12] = x;
  m[13] = y;
  m[14] = z;
  MultMatrix(m);
}

// glRotatef's matrix: a turn of angle degrees about the axis (x, y, z). A
// turn about one axis has its sine and cosine alone; any other axis is
// normalised first, and a near-zero one leaves the matrix as it is.
void WebGLApi::Rotatef(float angle, float x, float y, float z) {
  const auto s = static_cast<float>(std::sin(angle * std::numbers::pi / 180.0));
  const auto c = static_cast<float>(std::cos(angle * std::numbers::pi / 180.0));
  Matrix m = IdentityMatrix;
  // The element at row r, column k.
  auto at = [&m](int r, int k) -> float& { return m[k * 4 + r]; };
  if (x == 0 && y == 0 && z != 0) {
    at(0, 0) = c;
    at(1, 1) = c;
    at(0, 1) = z < 0 ? s : -s;
    at(1, 0) = z < 0 ? -s : s;
  } else if (x == 0 && z == 0 && y != 0) {
    at(0, 0) = c;
    at(2, 2) = c;
    at(0, 2) = y < 0 ? -s : s;
    at(2, 0) = y < 0 ? s : -s;
  } else if (y == 0 && z == 0 && x != 0) {
    at(1, 1) = c;
    at(2, 2) = c;
    at(1, 2) = x < 0 ? s : -s;
    at(2, 1) = x < 0 ? -s : s;
  } else {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1.0e-4f) return;
    x /= length;
    y /= length;
    z /= length;
    const float t = 1.0f - c;
    at(0, 0) = t * x * x + c;
    at(0, 1) = t * x * y - z * s;
    at(0, 2) = t * z * x + y * s;
    at(1, 0) = t * x * y + z * s;
    at(1, 1) = t * y * y + c;
    at(1, 2) = t * y * z - x * s;
    at(2, 0) = t * z * x - y * s;
    at(2, 1) = t * y * z + x * s;
    at(2, 2) = t * z * z + c;
  }
  MultMatrix(m);
}

// gluPerspective: computed in double, multiplied in as single.
void WebGLApi::Perspective(double fovy, double aspect, double zNear, double zFar) {
  const double radians = fovy / 2 * std::numbers::pi / 180;
  const double cotangent = std::cos(radians) / std::sin(radians);
  const double depth = zFar - zNear;
  Matrix m{};
  m[0] = static_cast<float>(cotangent / aspect);
  m[5] = static_cast<float>(cotangent);
  m[10] = static_cast<float>(-(zFar + zNear) / depth);
  m[11] = -1;
  m[14] = static_cast<float>(-2 * zNear * zFar / depth);
  MultMatrix(m);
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
  // One matrix for both, as the fixed-function pipeline transforms a vertex.
  const Matrix transform = Product(FProjection, FModelview);
  glUniformMatrix4fv(glGetUniformLocation(FProgram, "transform"), 1, GL_FALSE, transform.data());
  glUniform1f(glGetUniformLocation(FProgram, "pointSize"), FPointSize);
  glUniform4fv(glGetUniformLocation(FProgram, "viewport"), 1, FViewport.data());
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
