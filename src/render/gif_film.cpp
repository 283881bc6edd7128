#include "gif_film.h"

#include <gif_lib.h>

#include <cerrno>
#include <cstring>

#include "palette_quantizer.h"

namespace {

constexpr int PaletteSize = 256;  // the most a GIF colour table holds

std::uint32_t Key(RgbBytes c) {
  return (static_cast<std::uint32_t>(c[0]) << 16) | (static_cast<std::uint32_t>(c[1]) << 8) | c[2];
}

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "GIF error " + std::to_string(code);
}

}  // namespace

// Where giflib's output goes: the caller's stream, until the film is
// abandoned. errno is kept for the message, as giflib only says "write failed".
struct GifFilm::Sink {
  std::FILE* File = nullptr;
  bool Open = true;
  int WriteErrno = 0;

  static int Write(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* sink = static_cast<Sink*>(gif->UserData);
    if (!sink->Open || count < 0) return 0;
    const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(count), sink->File);
    if (written != static_cast<std::size_t>(count) && sink->WriteErrno == 0) sink->WriteErrno = errno;
    return static_cast<int>(written);
  }
};

namespace {

std::string WriteError(int code, int writeErrno) {
  std::string text = GifError(code);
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
  film->Width = width;
  film->Height = height;
  // Up to PaletteSize - 1 colours for the listed ones; the background takes
  // the last entry. Each pixel later goes to its nearest entry, never dithered.
  film->FPalette = ChoosePalette(colours, PaletteSize - 1);
  film->FPalette.push_back(background);
  film->Line.resize(static_cast<std::size_t>(width));
  if (!film->OpenEncoder(file, error) || !film->WriteHeader(error)) return nullptr;
  return film;
}

bool GifFilm::OpenEncoder(std::FILE* file, std::string& error) {
  SinkTo = std::make_unique<Sink>();
  SinkTo->File = file;
  int code = 0;
  GifFile = EGifOpen(SinkTo.get(), &Sink::Write, &code);
  if (GifFile == nullptr) {
    error = "cannot start the GIF encoder: " + GifError(code);
    return false;
  }
  // Frame delays and looping are GIF89a extensions.
  EGifSetGifVersion(GifFile, true);
  return true;
}

bool GifFilm::WriteHeader(std::string& error) {
  // A GIF colour table holds a power of two entries; the rest stay black.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(FPalette.size())) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (map == nullptr) {
    error = "cannot make the GIF palette";
    return false;
  }
  for (std::size_t i = 0; i < FPalette.size(); ++i) {
    map->Colors[i] = {FPalette[i][0], FPalette[i][1], FPalette[i][2]};
  }
  const int backgroundIndex = static_cast<int>(FPalette.size()) - 1;
  const bool ok = EGifPutScreenDesc(GifFile, Width, Height, bits, backgroundIndex, map) == GIF_OK;
  GifFreeMapObject(map);
  // The application extension that browsers read as a loop count; 0 loops
  // forever.
  static const GifByteType LoopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType LoopForever[] = {1, 0, 0};
  if (!ok || EGifPutExtensionLeader(GifFile, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(GifFile, sizeof LoopName, LoopName) != GIF_OK ||
      EGifPutExtensionBlock(GifFile, sizeof LoopForever, LoopForever) != GIF_OK ||
      EGifPutExtensionTrailer(GifFile) != GIF_OK) {
    error = WriteError(GifFile->Error, SinkTo->WriteErrno);
    return false;
  }
  return true;
}

GifFilm::~GifFilm() {
  if (GifFile == nullptr) return;
  SinkTo->Open = false;
  int code = 0;
  EGifCloseFile(GifFile, &code);
}

std::uint8_t GifFilm::PaletteIndex(RgbBytes colour) {
  const auto found = Matched.find(Key(colour));
  if (found != Matched.end()) return found->second;
  // The background (the last entry) is kept for the background itself: a
  // point of a nearby colour would otherwise vanish into it.
  const std::size_t listed = FPalette.size() - 1;
  const auto index = static_cast<std::uint8_t>(
      colour == FPalette.back() || listed == 0 ? listed : Nearest(colour, FPalette, listed));
  Matched.emplace(Key(colour), index);
  return index;
}

bool GifFilm::AddFrame(const std::uint8_t* pixels, int channels, std::string& error) {
  GifFileType* gif = GifFile;
  if (gif == nullptr || (channels != 3 && channels != 4)) {
    error = gif == nullptr ? "the film is finished" : "bad pixel format";
    return false;
  }
  GraphicsControlBlock control;
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = FrameDelay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const auto length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK ||
      EGifPutImageDesc(gif, 0, 0, Width, Height, false, nullptr) != GIF_OK) {
    error = WriteError(gif->Error, SinkTo->WriteErrno);
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(Width) * static_cast<std::size_t>(channels);
  for (int y = 0; y < Height; ++y) {
    const std::uint8_t* row = pixels + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < Width; ++x) {
      const std::uint8_t* px = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
      Line[static_cast<std::size_t>(x)] = PaletteIndex({px[0], px[1], px[2]});
    }
    if (EGifPutLine(gif, Line.data(), Width) != GIF_OK) {
      error = WriteError(gif->Error, SinkTo->WriteErrno);
      return false;
    }
  }
  return true;
}

bool GifFilm::Finish(std::string& error) {
  GifFileType* gif = GifFile;
  if (gif == nullptr) {
    error = "the film is finished";
    return false;
  }
  GifFile = nullptr;
  int code = 0;
  if (EGifCloseFile(gif, &code) != GIF_OK) {
    error = WriteError(code, SinkTo->WriteErrno);
    return false;
  }
  return true;
}
