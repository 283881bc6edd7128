#pragma once
// The palette of a GIF film: up to a given number of colours chosen for the
// colours a film shows, each weighted by how often it shows. Median cut,
// then a few rounds of moving each entry to the mean of the colours nearest
// to it (k-means), all in integers and with every tie broken by a fixed
// order, so that the same colours give the same palette on every system.

#include <cstddef>
#include <vector>

#include "scene_renderer.h"

// Up to size entries for colours, each listed as often as it shows. Fewer
// distinct colours than that are kept as they are, in increasing order of
// red, green, blue.
std::vector<RgbBytes> ChoosePalette(const std::vector<RgbBytes>& colours, std::size_t size);

// How far apart two colours look: their largest channel difference first
// (what the eye picks out on a lone point), then the sum of squares.
int PixelDistance(RgbBytes a, RgbBytes b);

// The first of palette's first count entries nearest to colour.
std::size_t Nearest(RgbBytes colour, const std::vector<RgbBytes>& palette, std::size_t count);
