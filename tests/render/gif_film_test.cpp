// GIF films: written by GifFilm and by surfaxo-eval's film, read back with
// giflib's decoder and set against the pictures of the same views.

#include "gif_film.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "background.h"
#include "eval_cli.h"
#include "funcion_parser.h"
#include "png_read.h"
#include "scratch_dir.h"
#include "render_command.h"
#include "scene_picture.h"
#include "scene_renderer.h"
#include "surface_sampler.h"

namespace {

namespace fs = std::filesystem;

struct DecodedFilm {
  int width = 0;
  int height = 0;
  bool loopsForever = false;
  int globalColours = 0;
  std::vector<int> delays;                      // per frame, hundredths
  std::vector<bool> localPalette;               // per frame
  std::vector<std::vector<std::uint8_t>> rgb;   // per frame, top row first
};

DecodedFilm Decode(const std::string& path) {
  DecodedFilm film;
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  if (gif == nullptr) {
    ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(code);
    return film;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "cannot decode " << path << ": " << GifErrorString(gif->Error);
    DGifCloseFile(gif, &code);
    return film;
  }
  film.width = gif->SWidth;
  film.height = gif->SHeight;
  film.globalColours = gif->SColorMap != nullptr ? gif->SColorMap->ColorCount : 0;
  // The looping extension sits before the first frame, in giflib's reading
  // among the first image's blocks: the name, then 1 and a 16-bit count.
  if (gif->ImageCount > 0) {
    const SavedImage& first = gif->SavedImages[0];
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
      const ExtensionBlock& name = first.ExtensionBlocks[i];
      const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
      if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
          std::string(reinterpret_cast<char*>(name.Bytes), 11) == "NETSCAPE2.0" &&
          data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0) {
        film.loopsForever = true;
      }
    }
  }
  for (int f = 0; f < gif->ImageCount; ++f) {
    const SavedImage& image = gif->SavedImages[f];
    GraphicsControlBlock control;
    film.delays.push_back(DGifSavedExtensionToGCB(gif, f, &control) == GIF_OK ? control.DelayTime
                                                                               : -1);
    film.localPalette.push_back(image.ImageDesc.ColorMap != nullptr);
    const ColorMapObject* map =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(film.width * film.height) * 3, 0);
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
        std::uint8_t* px = &rgb[(static_cast<std::size_t>(d.Top + y) * film.width + d.Left + x) * 3];
        px[0] = c.Red;
        px[1] = c.Green;
        px[2] = c.Blue;
      }
    }
    film.rgb.push_back(std::move(rgb));
  }
  DGifCloseFile(gif, &code);
  return film;
}

class GifFilmTest : public ScratchDirTest {};

// With fewer colours than a palette holds, each is kept exactly, RGB and RGBA
// frames give the same film, and the film has one palette for all frames,
// loops forever and waits 2/100 s between frames.
TEST_F(GifFilmTest, FewColoursAreKeptExactlyInALoopingFilm) {
  const RgbBytes background = {77, 0, 77};
  const std::vector<RgbBytes> colours = {{255, 0, 0}, {0, 128, 255}, {255, 255, 255}};
  // Three 4x2 frames: the colours move one place to the right each frame.
  std::vector<std::vector<std::uint8_t>> frames;
  for (int f = 0; f < 3; ++f) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 8; ++i) {
      const RgbBytes c = (i - f >= 0 && i - f < 3) ? colours[static_cast<std::size_t>(i - f)]
                                                   : background;
      rgb.insert(rgb.end(), c.begin(), c.end());
    }
    frames.push_back(rgb);
  }
  for (const int channels : {3, 4}) {
    SCOPED_TRACE(channels);
    const std::string path = Path("few.gif");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::string error;
    auto film = GifFilm::Start(file, 4, 2, colours, background, error);
    ASSERT_TRUE(film) << error;
    for (const auto& rgb : frames) {
      std::vector<std::uint8_t> pixels;
      for (std::size_t i = 0; i < rgb.size(); i += 3) {
        pixels.insert(pixels.end(), rgb.begin() + static_cast<long>(i),
                      rgb.begin() + static_cast<long>(i) + 3);
        if (channels == 4) pixels.push_back(i == 0 ? 0 : 255);  // alpha is ignored
      }
      ASSERT_TRUE(film->AddFrame(pixels.data(), channels, error)) << error;
    }
    ASSERT_TRUE(film->Finish(error)) << error;
    // Finished: no more frames, and the caller still owns the stream.
    EXPECT_FALSE(film->AddFrame(frames[0].data(), 3, error));
    ASSERT_EQ(std::fclose(file), 0);

    const DecodedFilm decoded = Decode(path);
    EXPECT_EQ(decoded.width, 4);
    EXPECT_EQ(decoded.height, 2);
    EXPECT_TRUE(decoded.loopsForever);
    EXPECT_EQ(decoded.globalColours, 4);
    EXPECT_EQ(decoded.rgb, frames);
    EXPECT_EQ(decoded.delays, std::vector<int>(3, GifFilm::FrameDelay));
    EXPECT_EQ(decoded.localPalette, std::vector<bool>(3, false));
  }
}

// A stream that cannot take the bytes: the failure is reported with the
// system's reason, not taken for a finished film.
TEST_F(GifFilmTest, WriteFailureIsReportedWithItsReason) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no always-full device";
#endif
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  std::setvbuf(full, nullptr, _IONBF, 0);
  std::string error;
  auto film = GifFilm::Start(full, 8, 8, {{1, 2, 3}}, {77, 0, 77}, error);
  EXPECT_FALSE(film);
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  std::fclose(full);
}

// Colours a frame never listed (a renderer's rounding) still find their
// nearest entry, and the background always its own.
TEST_F(GifFilmTest, UnlistedColoursTakeTheNearestEntry) {
  const std::string path = Path("near.gif");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::string error;
  auto film = GifFilm::Start(file, 3, 1, {{200, 10, 10}, {78, 1, 78}}, {77, 0, 77}, error);
  ASSERT_TRUE(film) << error;
  const std::uint8_t pixels[] = {190, 20, 0, 77, 0, 77, 79, 2, 79};
  ASSERT_TRUE(film->AddFrame(pixels, 3, error)) << error;
  ASSERT_TRUE(film->Finish(error)) << error;
  std::fclose(file);
  const DecodedFilm decoded = Decode(path);
  ASSERT_EQ(decoded.rgb.size(), 1u);
  EXPECT_EQ(decoded.rgb[0], (std::vector<std::uint8_t>{200, 10, 10, 77, 0, 77, 78, 1, 78}));
}

// surfaxo-eval's film of whole plots, frame by frame against the picture of
// the same view: the background exactly, and the points close to their
// colours although a plot has thousands and a palette 256.
TEST_F(GifFilmTest, SpinFilmMatchesThePicturesOfTheSameViews) {
  struct Case {
    const char* expr;
    ViewState view;
  };
  ViewState tilted;
  tilted.RotX = 1;
  tilted.RotZ = 1;
  tilted.RotAngle = 350;
  tilted.Distance = -7;
  const Case cases[] = {
      {"(X*X+Y*Y)-3", ViewState{}},
      {"Sin(X*X+Y*Y)", ViewState{}},
      {"Sin(X)*Cos(Y)*2", tilted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    TFuncionParser parser;
    parser.Funcion = c.expr;
    auto sampler = std::make_unique<SurfaceSampler>(parser);
    sampler->ComputePoints();
    ASSERT_GT(sampler->PointCount, 1);

    RenderRequest request;
    request.View = c.view;
    auto picture = std::make_unique<ScenePicture>(request.Width, request.Height);
    const std::string path = Path("spin.gif");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::ostringstream err;
    ASSERT_EQ(WriteFilm(*picture, request, *sampler, file, err), 0) << err.str();
    ASSERT_EQ(std::fclose(file), 0);
    const DecodedFilm film = Decode(path);
    ASSERT_EQ(film.rgb.size(), static_cast<std::size_t>(FilmFrames));
    EXPECT_TRUE(film.loopsForever);

    ViewState view = c.view;
    long points = 0, within32 = 0, backgroundMismatches = 0;
    double sum = 0;
    for (const auto& frame : film.rgb) {
      const auto png = picture->Render(view, *sampler);
      ASSERT_EQ(png.size(), frame.size());
      for (std::size_t i = 0; i < png.size(); i += 3) {
        if (IsBackground(&png[i]) || IsBackground(&frame[i])) {
          if (!IsBackground(&png[i]) || !IsBackground(&frame[i])) ++backgroundMismatches;
          continue;
        }
        int largest = 0;
        for (int k = 0; k < 3; ++k) largest = std::max(largest, std::abs(png[i + k] - frame[i + k]));
        ++points;
        sum += largest;
        if (largest <= 32) ++within32;
      }
      AdvanceRotation(view);
    }
    ASSERT_GT(points, 0);
    const double share = 100.0 * static_cast<double>(within32) / static_cast<double>(points);
    const double mean = sum / static_cast<double>(points);
    std::cout << c.expr << ": " << points << " point pixels, " << share << " % within 32, mean "
              << mean << ", " << fs::file_size(path) << " bytes\n";
    EXPECT_EQ(backgroundMismatches, 0);
    EXPECT_GE(share, 99.0);
    EXPECT_LE(mean, 8.0);
  }
}

// surfaxo-eval --render FILE.gif --frames N: N frames, the first the view
// given and each one a tick of Animar after the one before, as --frames
// numbers its PNG pictures (the points where the pictures have them).
TEST_F(GifFilmTest, FramesGiveTheFilmsLength) {
  const std::string path = Path("three.gif");
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(RunEval({"--render", path, "--frames", "3", "--size", "48x36", "--axis", "1,0,0",
                     "--angle", "350", "X*Y"},
                    in, out, err),
            0)
      << err.str();
  const DecodedFilm film = Decode(path);
  ASSERT_EQ(film.rgb.size(), 3u);
  EXPECT_EQ(film.delays, std::vector<int>(3, GifFilm::FrameDelay));
  // Animar's wrap: 350, 360, then 0 (not 10).
  const std::string png = Path("frame.png");
  for (const auto& [frame, angle] : {std::pair{0, "350"}, {1, "360"}, {2, "0"}}) {
    ASSERT_EQ(RunEval({"--render", png, "--size", "48x36", "--axis", "1,0,0", "--angle", angle,
                       "X*Y"},
                      in, out, err),
              0);
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::string error;
    ASSERT_TRUE(ReadPng(png, width, height, rgb, error)) << error;
    long differ = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      const bool background = IsBackground(&rgb[i]);
      differ += background != IsBackground(&film.rgb[static_cast<std::size_t>(frame)][i]);
    }
    EXPECT_EQ(differ, 0) << "frame " << frame + 1 << " against --angle " << angle;
  }
}

}  // namespace
