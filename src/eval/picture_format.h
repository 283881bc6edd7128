#pragma once
// What surfaxo-eval --render FILE writes, as the file's name asks for it.

#include <string_view>

// What --render FILE writes.
enum class PictureFormat {
  Png,   // the frame the window would show
  Gif,   // the spin as a looping film
  Html,  // a page that draws the points itself (no OpenGL needed here)
};

// The format a FILE asks for by its extension, in any case: .gif, .html or
// .htm; any other name (none, or "plot.gif.png") is a PNG picture.
PictureFormat FormatOf(std::string_view file);

