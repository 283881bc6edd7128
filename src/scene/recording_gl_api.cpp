#include "recording_gl_api.h"

#include <cstdio>
#include <iterator>

namespace {

struct OpInfo {
  GLOp Op;
  const char* Name;
  int ArgCount;
};

// The OpenGL or GLU name of each operation and how many arguments it takes.
constexpr OpInfo OpTable[] = {
    {GLOp::Enable, "glEnable", 1},
    {GLOp::MatrixMode, "glMatrixMode", 1},
    {GLOp::LoadIdentity, "glLoadIdentity", 0},
    {GLOp::Viewport, "glViewport", 4},
    {GLOp::Clear, "glClear", 1},
    {GLOp::ClearColor, "glClearColor", 4},
    {GLOp::Translatef, "glTranslatef", 3},
    {GLOp::Rotatef, "glRotatef", 4},
    {GLOp::Begin, "glBegin", 1},
    {GLOp::Color3f, "glColor3f", 3},
    {GLOp::Vertex3f, "glVertex3f", 3},
    {GLOp::End, "glEnd", 0},
    {GLOp::PointSize, "glPointSize", 1},
    {GLOp::Perspective, "gluPerspective", 4},
};
static_assert(std::size(OpTable) == static_cast<std::size_t>(GLOp::Perspective) + 1,
              "every GLOp needs its row");

constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < std::size(OpTable); ++i) {
    if (static_cast<std::size_t>(OpTable[i].Op) != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "OpTable rows follow the GLOp order");

}  // namespace

std::string ToString(const GLCall& call) {
  const OpInfo& info = OpTable[static_cast<std::size_t>(call.Op)];
  std::string text = info.Name;
  text += '(';
  for (int i = 0; i < info.ArgCount; ++i) {
    char number[40];
    std::snprintf(number, sizeof number, "%.17g", call.Args[static_cast<std::size_t>(i)]);
    if (i > 0) text += ", ";
    text += number;
  }
  text += ')';
  return text;
}
