#include "palette_quantizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>

namespace {

// Rounds of k-means after the median cut: the palette moves little after a few.
constexpr int Refinements = 8;

std::uint32_t Key(RgbBytes c) {
  return (static_cast<std::uint32_t>(c[0]) << 16) | (static_cast<std::uint32_t>(c[1]) << 8) | c[2];
}

struct Weighted {
  RgbBytes Colour;
  std::uint64_t Weight;
};

// A channel's weighted mean, sum / weight rounded to nearest.
std::uint8_t RoundedMean(std::uint64_t sum, std::uint64_t weight) {
  return static_cast<std::uint8_t>((2 * sum + weight) / (2 * weight));
}

// The weighted mean of entries [first, last).
RgbBytes Mean(const std::vector<Weighted>& entries, std::size_t first, std::size_t last) {
  std::array<std::uint64_t, 3> sum{};
  std::uint64_t weight = 0;
  for (std::size_t i = first; i < last; ++i) {
    for (int k = 0; k < 3; ++k) sum[k] += entries[i].Colour[k] * entries[i].Weight;
    weight += entries[i].Weight;
  }
  RgbBytes mean{};
  for (int k = 0; k < 3; ++k) mean[k] = RoundedMean(sum[k], weight);
  return mean;
}

// A box of the median cut: entries [First, Last), with its weighted sum of
// squared distances from its mean along each channel (scaled by its weight,
// so integers stay exact).
struct Box {
  std::size_t First;
  std::size_t Last;
  std::array<std::uint64_t, 3> Spread;

  std::uint64_t Total() const { return Spread[0] + Spread[1] + Spread[2]; }
};

Box Measure(const std::vector<Weighted>& entries, std::size_t first, std::size_t last) {
  // weight * sum(w c^2) - (sum w c)^2, which is weight^2 times the variance.
  std::array<std::uint64_t, 3> sum{}, squares{};
  std::uint64_t weight = 0;
  for (std::size_t i = first; i < last; ++i) {
    const std::uint64_t w = entries[i].Weight;
    for (int k = 0; k < 3; ++k) {
      sum[k] += w * entries[i].Colour[k];
      squares[k] += w * entries[i].Colour[k] * entries[i].Colour[k];
    }
    weight += w;
  }
  Box box{first, last, {}};
  for (int k = 0; k < 3; ++k) box.Spread[k] = (weight * squares[k] - sum[k] * sum[k]) / weight;
  return box;
}

// Splits box along its widest channel at the weighted median; the two halves.
std::pair<Box, Box> Split(std::vector<Weighted>& entries, const Box& box) {
  const int channel = static_cast<int>(
      std::max_element(box.Spread.begin(), box.Spread.end()) - box.Spread.begin());
  const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(box.First);
  const auto end = entries.begin() + static_cast<std::ptrdiff_t>(box.Last);
  std::sort(begin, end, [channel](const Weighted& a, const Weighted& b) {
    return a.Colour[channel] != b.Colour[channel] ? a.Colour[channel] < b.Colour[channel]
                                                  : Key(a.Colour) < Key(b.Colour);
  });
  std::uint64_t total = 0;
  for (auto it = begin; it != end; ++it) total += it->Weight;
  // The first place where the weight before it reaches half, with at least
  // one entry on each side.
  std::size_t cut = box.First + 1;
  std::uint64_t before = entries[box.First].Weight;
  while (cut + 1 < box.Last && 2 * before < total) before += entries[cut++].Weight;
  return {Measure(entries, box.First, cut), Measure(entries, cut, box.Last)};
}

}  // namespace

int PixelDistance(RgbBytes a, RgbBytes b) {
  int largest = 0, squares = 0;
  for (int k = 0; k < 3; ++k) {
    const int d = std::abs(static_cast<int>(a[k]) - static_cast<int>(b[k]));
    largest = std::max(largest, d);
    squares += d * d;
  }
  return largest * 65536 + squares;
}

std::size_t Nearest(RgbBytes colour, const std::vector<RgbBytes>& palette, std::size_t count) {
  std::size_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < count && bestDistance > 0; ++i) {
    const int d = PixelDistance(colour, palette[i]);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::vector<RgbBytes> ChoosePalette(const std::vector<RgbBytes>& colours, std::size_t size) {
  std::map<std::uint32_t, Weighted> distinct;
  for (const RgbBytes& c : colours) {
    auto [it, added] = distinct.try_emplace(Key(c), Weighted{c, 0});
    ++it->second.Weight;
  }
  std::vector<Weighted> entries;
  for (const auto& [key, entry] : distinct) entries.push_back(entry);
  std::vector<RgbBytes> palette;
  if (entries.size() <= size) {
    for (const Weighted& e : entries) palette.push_back(e.Colour);
    return palette;
  }
  if (size == 0) return palette;

  // Median cut: the box with the most spread is split until there are size.
  std::vector<Box> boxes = {Measure(entries, 0, entries.size())};
  while (boxes.size() < size) {
    std::size_t widest = boxes.size();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].Last - boxes[i].First < 2 || boxes[i].Total() == 0) continue;
      if (widest == boxes.size() || boxes[i].Total() > boxes[widest].Total()) widest = i;
    }
    if (widest == boxes.size()) break;  // every box holds one colour
    const auto [low, high] = Split(entries, boxes[widest]);
    boxes[widest] = low;
    boxes.push_back(high);
  }
  for (const Box& box : boxes) palette.push_back(Mean(entries, box.First, box.Last));

  // K-means: each colour goes to its nearest entry, each entry to the mean
  // of its colours; an entry no colour chose stays where it is.
  std::vector<std::size_t> owner(entries.size());
  for (int round = 0; round < Refinements; ++round) {
    bool moved = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      owner[i] = Nearest(entries[i].Colour, palette, palette.size());
    }
    std::vector<std::array<std::uint64_t, 3>> sums(palette.size(), {0, 0, 0});
    std::vector<std::uint64_t> weights(palette.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      for (int k = 0; k < 3; ++k) sums[owner[i]][k] += entries[i].Colour[k] * entries[i].Weight;
      weights[owner[i]] += entries[i].Weight;
    }
    for (std::size_t j = 0; j < palette.size(); ++j) {
      if (weights[j] == 0) continue;
      RgbBytes mean{};
      for (int k = 0; k < 3; ++k) mean[k] = RoundedMean(sums[j][k], weights[j]);
      moved = moved || mean != palette[j];
      palette[j] = mean;
    }
    if (!moved) break;
  }
  return palette;
}
