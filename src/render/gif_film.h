#pragma once
// Animated GIF films of the spin, written with giflib. Each point keeps its
// colour in every frame, so one palette, made once from the colours the
// frames will show, serves the whole film. Frames are taken one at a time and
// written at once: memory stays one frame's worth however long the film.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "scene_renderer.h"

// giflib's encoder state (gif_lib.h), kept out of this header.
struct GifFileType;

class GifFilm {
 public:
  // Delay between frames in hundredths of a second: the shortest that
  // browsers honour (they show anything shorter at a tenth of a second),
  // nearest to the window's 64 steps a second.
  static constexpr int FrameDelay = 2;

  // Starts a width x height film on file, which stays the caller's: the film
  // writes to it and never closes it, so the caller decides where the bytes
  // end up. colours are the frames' colours, each listed as often as it
  // shows (that weights the palette); the palette is made from them by
  // ChoosePalette, without dithering, with background added exactly.
  // Null, with the reason, when the film cannot be started.
  static std::unique_ptr<GifFilm> Start(std::FILE* file, int width, int height,
                                        const std::vector<RgbBytes>& colours, RgbBytes background,
                                        std::string& error);
  // An unfinished film is abandoned: nothing more reaches the file.
  ~GifFilm();
  GifFilm(const GifFilm&) = delete;
  GifFilm& operator=(const GifFilm&) = delete;

  // Adds a frame of width x height pixels, top row first, channels bytes each
  // (3: RGB, 4: RGBA, alpha ignored). Each pixel takes the nearest palette
  // colour. False, with the reason, on a write error.
  bool AddFrame(const std::uint8_t* pixels, int channels, std::string& error);

  // Ends the film (the GIF trailer). False, with the reason, on a write
  // error. The film takes no frames after it.
  bool Finish(std::string& error);

  const std::vector<RgbBytes>& Palette() const { return FPalette; }

 private:
  GifFilm() = default;
  // Start's steps once the palette is made: the encoder over file, then the
  // screen with the palette and the loop. False, with the reason.
  bool OpenEncoder(std::FILE* file, std::string& error);
  bool WriteHeader(std::string& error);
  std::uint8_t PaletteIndex(RgbBytes colour);

  struct Sink;
  std::unique_ptr<Sink> SinkTo;
  GifFileType* GifFile = nullptr;  // null once finished
  int Width = 0;
  int Height = 0;
  std::vector<RgbBytes> FPalette;
  std::vector<std::uint8_t> Line;
  // Colours already matched to their palette entry. A frame shows only the
  // listed colours (and a renderer's rounding of them), so this stays small.
  std::unordered_map<std::uint32_t, std::uint8_t> Matched;
};
