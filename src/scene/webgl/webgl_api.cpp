/*
 * Runs the scene's fixed-function calls on WebGL's shader pipeline. Matrix calls change only
 * matrices kept in memory, while Color3f and Vertex3f gather points between Begin and End. End
 * then uploads them and draws them in one call, with the matrix product, point size and viewport
 * as uniforms. Those three count as they stand at End, but a colour is fixed when its vertex is
 * given.
 */
#include "webgl_api.h"

#include <GLES2/gl2.h>
#include <emscripten/html5_webgl.h>

#include "context_gl.h"
#include "points_frag.h"
#include "points_vert.h"

// Enable and Clear hand the glc values to GL unconverted, so they must be equal. MODELVIEW and
// PROJECTION have no GLES 2 counterpart and go only to Matrices.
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
// Position, then colour: the order Vertex3f appends in and End's stride and offsets must match.
// With 4-byte floats a point takes 24 bytes, its colour starting at byte 12.
constexpr int FloatsPerPoint = 6;

GLuint CompileShader(GLenum kind, std::string_view source) {
  const GLuint shader = glCreateShader(kind);
  const GLchar* text = source.data();
  // Passed explicitly, since a string_view need not end in a null character.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  return shader;
}

}  // namespace

// GL names belong to the context that made them, so a change of current context builds the program
// and buffer anew.
void WebGLApi::PrepareProgram() {
  const auto context = static_cast<int>(emscripten_webgl_get_current_context());
  if (context == FContext && FProgram != 0) return;
  FContext = context;
  FProgram = glCreateProgram();
  glAttachShader(FProgram, CompileShader(GL_VERTEX_SHADER, PointsVertexShader));
  glAttachShader(FProgram, CompileShader(GL_FRAGMENT_SHADER, PointsFragmentShader));
  // Bindings take effect only at linking, so both come before glLinkProgram.
  glBindAttribLocation(FProgram, PositionAttribute, "position");
  glBindAttribLocation(FProgram, ColourAttribute, "colour");
  glLinkProgram(FProgram);
  glGenBuffers(1, &FBuffer);
}

void WebGLApi::Enable(std::uint32_t cap) { glEnable(cap); }
void WebGLApi::MatrixMode(std::uint32_t mode) { Matrices.MatrixMode(mode); }
void WebGLApi::LoadIdentity() { Matrices.LoadIdentity(); }

void WebGLApi::Viewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  glViewport(x, y, width, height);
  FViewport = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
               static_cast<float>(height)};
}

void WebGLApi::Clear(std::uint32_t mask) { glClear(mask); }

void WebGLApi::ClearColor(float red, float green, float blue, float alpha) {
  glClearColor(red, green, blue, alpha);
}

void WebGLApi::Translatef(float x, float y, float z) { Matrices.Translate(x, y, z); }
void WebGLApi::Rotatef(float angle, float x, float y, float z) {
  Matrices.Rotate(angle, x, y, z);
}
void WebGLApi::Perspective(double fovy, double aspect, double zNear, double zFar) {
  Matrices.Perspective(fovy, aspect, zNear, zFar);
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
  const FixedFunctionMatrices::Matrix transform = Matrices.Transform();
  // Uniforms go to the program in use, hence after glUseProgram. The matrix is already
  // column-major, so it needs no transposing.
  glUniformMatrix4fv(glGetUniformLocation(FProgram, "transform"), 1, GL_FALSE, transform.data());
  glUniform1f(glGetUniformLocation(FProgram, "pointSize"), FPointSize);
  glUniform4fv(glGetUniformLocation(FProgram, "viewport"), 1, FViewport.data());
  glBindBuffer(GL_ARRAY_BUFFER, FBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(FVertices.size() * sizeof(float)),
               FVertices.data(), GL_STREAM_DRAW);
  constexpr GLsizei stride = FloatsPerPoint * sizeof(float);
  glEnableVertexAttribArray(PositionAttribute);
  // Reads from the buffer bound at this moment; the last argument is then a byte offset, nullptr
  // meaning 0.
  glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(ColourAttribute);
  glVertexAttribPointer(ColourAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  // Counts points, not floats: 18 floats give 3.
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(FVertices.size() / FloatsPerPoint));
}

void WebGLApi::PointSize(float size) { FPointSize = size; }
