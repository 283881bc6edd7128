#pragma once
// The stored points as one self-contained interactive web page: WebGL draws
// them as the window does (same perspective, distance, turns, depth test,
// one-pixel points on the dark purple), with the window's controls below.
// Nothing is fetched from anywhere: the points, colours, script and style
// are all in the file, so it opens from disk in any current browser.

#include <iosfwd>
#include <string>
#include <string_view>

#include "scene_renderer.h"
#include "surface_sampler.h"
#include "view_state.h"

// Writes the page for entries 1 to PointCount - 1 of points, drawn into a
// width x height canvas (at one device pixel per CSS pixel) starting from
// view. expr is the page's title and is shown above the controls.
// With marks, the marked points take its colour, the page says how many
// they are, and a check box shows them in their own colours again.
void WritePage(const SurfaceSampler& points, std::string_view expr, int width, int height,
               const ViewState& view, std::ostream& out, const PointMarks* marks = nullptr);

// text with the characters that could end an element or attribute (and the
// colon of a scheme name) written as references, and control characters as
// '?', so that it reads the same inside HTML text and quoted attributes.
std::string HtmlEscape(std::string_view text);

// bytes in standard base64 with padding.
std::string Base64(std::string_view bytes);
