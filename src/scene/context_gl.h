#pragma once
// The GLApi that draws on whatever context is current: OpenGL and GLU on the
// desktop (opengl_api.cpp), WebGL in the browser (webgl/webgl_api.cpp). The window
// draws its frames through it unless a test puts a recorder in its place.

#include "gl_api.h"

GLApi& ContextGL();
