#include "opengl_api.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "context_gl.h"

static_assert(glc::DEPTH_TEST == GL_DEPTH_TEST);
static_assert(glc::MODELVIEW == GL_MODELVIEW);
static_assert(glc::PROJECTION == GL_PROJECTION);
static_assert(glc::POINTS == GL_POINTS);
static_assert(glc::DEPTH_BUFFER_BIT == GL_DEPTH_BUFFER_BIT);
static_assert(glc::COLOR_BUFFER_BIT == GL_COLOR_BUFFER_BIT);

GLApi& ContextGL() {
  static OpenGLApi api;
  return api;
}

void OpenGLApi::Enable(std::uint32_t cap) { glEnable(cap); }
void OpenGLApi::MatrixMode(std::uint32_t mode) { glMatrixMode(mode); }
void OpenGLApi::LoadIdentity() { glLoadIdentity(); }
void OpenGLApi::Viewport(std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height) {
  glViewport(x, y, width, height);
}
void OpenGLApi::Clear(std::uint32_t mask) { glClear(mask); }
void OpenGLApi::ClearColor(float red, float green, float blue, float alpha) {
  glClearColor(red, green, blue, alpha);
}
void OpenGLApi::Translatef(float x, float y, float z) { glTranslatef(x, y, z); }
void OpenGLApi::Rotatef(float angle, float x, float y, float z) { glRotatef(angle, x, y, z); }
void OpenGLApi::Begin(std::uint32_t mode) { glBegin(mode); }
void OpenGLApi::Color3f(float red, float green, float blue) { glColor3f(red, green, blue); }
void OpenGLApi::Vertex3f(float x, float y, float z) { glVertex3f(x, y, z); }
void OpenGLApi::End() { glEnd(); }
void OpenGLApi::PointSize(float size) { glPointSize(size); }
void OpenGLApi::Perspective(double fovy, double aspect, double zNear, double zFar) {
  gluPerspective(fovy, aspect, zNear, zFar);
}
