#include "gif_film.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

namespace {

constexpr int kPaletteSize = 256;  // the most a GIF colour table holds

std::uint32_t Key(RgbBytes c) {
  return (static_cast<std::uint32_t>(c[0]) << 16) | (static_cast<std::uint32_t>(c[1]) << 8) | c[2];
}

int SquaredDistance(RgbBytes a, RgbBytes b) {
  int sum = 0;
  for (int i = 0; i < 3; ++i) {
    const int d = static_cast<int>(a[i]) - static_cast<int>(b[i]);
    sum += d * d;
  }
  return sum;
}

int LargestChannelDistance(RgbBytes a, RgbBytes b) {
  int largest = 0;
  for (int i = 0; i < 3; ++i) largest = std::max(largest, std::abs(static_cast<int>(a[i]) - b[i]));
  return largest;
}

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "GIF error " + std::to_string(code);
}

// The colours a film lists, each once, with how often it was listed.
struct WeightedColour {
  RgbBytes colour;
  long weight;
};

// A pixel is matched by its largest channel difference first (what the eye
// picks out on a lone point), then by the sum of squares.
int PixelDistance(RgbBytes a, RgbBytes b) {
  return LargestChannelDistance(a, b) * 65536 + SquaredDistance(a, b);
}

// The first of palette's first count entries nearest to colour by distance.
template <typename Distance>
std::size_t Nearest(RgbBytes colour, const std::vector<RgbBytes>& palette, std::size_t count,
                    Distance distance) {
  std::size_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < count && bestDistance > 0; ++i) {
    const int d = distance(colour, palette[i]);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// Rounds of moving each entry to the mean of the colours nearest to it: the
// first ones count each colour once, which spreads the entries over all of
// them (the rare colours far out included); the later ones weight each by how
// often it shows, which brings the entries close to the common ones.
constexpr int kSpreadingRounds = 10;
constexpr int kRefinements = 30;

// The rounds above on the quantizer's palette. An entry nearest to no colour
// moves to the colour then farthest from its own entry, the next one to the
// next farthest, rather than stay wasted.
void RefinePalette(const std::map<std::uint32_t, WeightedColour>& distinct,
                   std::vector<RgbBytes>& palette) {
  for (int round = 0; round < kRefinements; ++round) {
    std::vector<std::array<long, 4>> sums(palette.size(), {0, 0, 0, 0});
    std::vector<std::pair<int, RgbBytes>> worst;
    for (const auto& entry : distinct) {
      const WeightedColour& c = entry.second;
      const std::size_t nearest = Nearest(c.colour, palette, palette.size(), SquaredDistance);
      auto& s = sums[nearest];
      const long w = round < kSpreadingRounds ? 1 : c.weight;
      for (int k = 0; k < 3; ++k) s[k] += w * c.colour[k];
      s[3] += w;
      worst.push_back({LargestChannelDistance(c.colour, palette[nearest]), c.colour});
    }
    std::sort(worst.begin(), worst.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t nextWorst = 0;
    bool moved = false;
    for (std::size_t i = 0; i < palette.size(); ++i) {
      const auto& s = sums[i];
      RgbBytes mean;
      if (s[3] == 0) {
        if (nextWorst >= worst.size() || worst[nextWorst].first == 0) continue;
        mean = worst[nextWorst++].second;
      } else {
        for (int k = 0; k < 3; ++k) mean[k] = static_cast<std::uint8_t>((s[k] + s[3] / 2) / s[3]);
      }
      moved = moved || mean != palette[i];
      palette[i] = mean;
    }
    if (!moved && round >= kSpreadingRounds) break;
  }
}

// Up to kPaletteSize - 1 colours for the listed ones; the background takes the
// last entry. Few enough distinct colours are kept as they are. Otherwise
// giflib's median cut chooses the entries. It judges a box by its bounds, not
// by the colours in it, and averages colours cut to 5 bits a channel; a plot's
// colours, crowded along the edges of the cube where a channel clamps, end up
// tens of levels from their entries. Rounds of moving each entry to the mean
// of the colours nearest to it bring most within a few levels.
std::vector<RgbBytes> MakePalette(const std::vector<RgbBytes>& colours, std::string& error) {
  constexpr int kRoom = kPaletteSize - 1;
  std::map<std::uint32_t, WeightedColour> distinct;
  for (const RgbBytes& c : colours) {
    ++distinct.try_emplace(Key(c), WeightedColour{c, 0}).first->second.weight;
  }
  std::vector<RgbBytes> palette;
  if (distinct.size() <= static_cast<std::size_t>(kRoom)) {
    for (const auto& entry : distinct) palette.push_back(entry.second.colour);
    return palette;
  }
  const std::size_t n = colours.size();
  std::vector<GifByteType> red(n), green(n), blue(n), box(n);
  for (std::size_t i = 0; i < n; ++i) {
    red[i] = colours[i][0];
    green[i] = colours[i][1];
    blue[i] = colours[i][2];
  }
  int size = kRoom;
  GifColorType map[kPaletteSize];
  if (n > std::numeric_limits<unsigned>::max() ||
      GifQuantizeBuffer(static_cast<unsigned>(n), 1, &size, red.data(), green.data(), blue.data(),
                        box.data(), map) != GIF_OK) {
    error = "cannot make the GIF palette";
    return {};
  }
  for (int i = 0; i < size; ++i) palette.push_back({map[i].Red, map[i].Green, map[i].Blue});
  RefinePalette(distinct, palette);
  return palette;
}

}  // namespace

// Where giflib's output goes: the caller's stream, until the film is
// abandoned. errno is kept for the message, as giflib only says "write failed".
struct GifFilm::Sink {
  std::FILE* file = nullptr;
  bool open = true;
  int writeErrno = 0;

  static int Write(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* sink = static_cast<Sink*>(gif->UserData);
    if (!sink->open || count < 0) return 0;
    const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(count), sink->file);
    if (written != static_cast<std::size_t>(count) && sink->writeErrno == 0) sink->writeErrno = errno;
    return static_cast<int>(written);
  }
};

namespace {

std::string WriteError(int code, int writeErrno) {
  std::string text = "cannot write the GIF: " + GifError(code);
  if (writeErrno != 0) text += std::string(" (") + std::strerror(writeErrno) + ")";
  return text;
}

}  // namespace

std::unique_ptr<GifFilm> GifFilm::Start(std::FILE* file, int width, int height,
                                        const std::vector<RgbBytes>& colours, RgbBytes background,
                                        std::string& error) {
  // The screen's dimensions are 16-bit fields.
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
    error = "bad film size";
    return nullptr;
  }
  std::unique_ptr<GifFilm> film(new GifFilm);
  film->width_ = width;
  film->height_ = height;
  film->palette_ = MakePalette(colours, error);
  if (film->palette_.empty() && !colours.empty()) return nullptr;
  film->palette_.push_back(background);
  film->line_.resize(static_cast<std::size_t>(width));

  // A GIF colour table holds a power of two entries; the rest stay black.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(film->palette_.size())) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (map == nullptr) {
    error = "cannot make the GIF palette";
    return nullptr;
  }
  for (std::size_t i = 0; i < film->palette_.size(); ++i) {
    map->Colors[i] = {film->palette_[i][0], film->palette_[i][1], film->palette_[i][2]};
  }

  film->sink_ = std::make_unique<Sink>();
  film->sink_->file = file;
  int code = 0;
  GifFileType* gif = EGifOpen(film->sink_.get(), &Sink::Write, &code);
  if (gif == nullptr) {
    GifFreeMapObject(map);
    error = "cannot start the GIF encoder: " + GifError(code);
    return nullptr;
  }
  film->gif_ = gif;
  // Frame delays and looping are GIF89a extensions.
  EGifSetGifVersion(gif, true);
  const int backgroundIndex = static_cast<int>(film->palette_.size()) - 1;
  const bool ok = EGifPutScreenDesc(gif, width, height, bits, backgroundIndex, map) == GIF_OK;
  GifFreeMapObject(map);
  // The application extension that browsers read as a loop count; 0 loops
  // forever.
  static const GifByteType kLoopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoopForever[] = {1, 0, 0};
  if (!ok || EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif, sizeof kLoopName, kLoopName) != GIF_OK ||
      EGifPutExtensionBlock(gif, sizeof kLoopForever, kLoopForever) != GIF_OK ||
      EGifPutExtensionTrailer(gif) != GIF_OK) {
    error = WriteError(gif->Error, film->sink_->writeErrno);
    return nullptr;
  }
  return film;
}

GifFilm::~GifFilm() {
  if (gif_ == nullptr) return;
  sink_->open = false;
  int code = 0;
  EGifCloseFile(static_cast<GifFileType*>(gif_), &code);
}

std::uint8_t GifFilm::PaletteIndex(RgbBytes colour) {
  const auto found = matched_.find(Key(colour));
  if (found != matched_.end()) return found->second;
  // The background (the last entry) is kept for the background itself: a
  // point of a nearby colour would otherwise vanish into it.
  const std::size_t listed = palette_.size() - 1;
  const auto index = static_cast<std::uint8_t>(
      colour == palette_.back() || listed == 0 ? listed : Nearest(colour, palette_, listed, PixelDistance));
  matched_.emplace(Key(colour), index);
  return index;
}

bool GifFilm::AddFrame(const std::uint8_t* pixels, int channels, std::string& error) {
  auto* gif = static_cast<GifFileType*>(gif_);
  if (gif == nullptr || (channels != 3 && channels != 4)) {
    error = gif == nullptr ? "the film is finished" : "bad pixel format";
    return false;
  }
  GraphicsControlBlock control;
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = kFrameDelay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const auto length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK ||
      EGifPutImageDesc(gif, 0, 0, width_, height_, false, nullptr) != GIF_OK) {
    error = WriteError(gif->Error, sink_->writeErrno);
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(width_) * static_cast<std::size_t>(channels);
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = pixels + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t* px = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
      line_[static_cast<std::size_t>(x)] = PaletteIndex({px[0], px[1], px[2]});
    }
    if (EGifPutLine(gif, line_.data(), width_) != GIF_OK) {
      error = WriteError(gif->Error, sink_->writeErrno);
      return false;
    }
  }
  return true;
}

bool GifFilm::Finish(std::string& error) {
  auto* gif = static_cast<GifFileType*>(gif_);
  if (gif == nullptr) {
    error = "the film is finished";
    return false;
  }
  gif_ = nullptr;
  int code = 0;
  if (EGifCloseFile(gif, &code) != GIF_OK) {
    error = WriteError(code, sink_->writeErrno);
    return false;
  }
  return true;
}
