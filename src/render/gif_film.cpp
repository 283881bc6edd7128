#include "gif_film.h"

#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

namespace {

constexpr int PaletteSize = 256;  // the most a GIF colour table holds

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

// A pixel is matched by its largest channel difference first (what the eye
// picks out on a lone point), then by the sum of squares.
int PixelDistance(RgbBytes a, RgbBytes b) {
  return LargestChannelDistance(a, b) * 65536 + SquaredDistance(a, b);
}

// The first of palette's first count entries nearest to colour.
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

// libimagequant's handles, released in reverse order of making.
struct Quantizer {
  liq_attr* Attr = liq_attr_create();
  liq_image* Image = nullptr;
  liq_result* Result = nullptr;
  ~Quantizer() {
    if (Result != nullptr) liq_result_destroy(Result);
    if (Image != nullptr) liq_image_destroy(Image);
    if (Attr != nullptr) liq_attr_destroy(Attr);
  }
};

// Up to PaletteSize - 1 colours for the listed ones; the background takes the
// last entry. Few enough distinct colours are kept as they are. Otherwise
// libimagequant chooses the entries, given the listed colours as a one-row
// image, so that a colour that shows often weighs more. Its palette is all
// that is taken: each pixel later goes to its nearest entry, never dithered.
// False, with the reason, when libimagequant cannot make it.
bool MakePalette(const std::vector<RgbBytes>& colours, std::vector<RgbBytes>& palette,
                 std::string& error) {
  constexpr int Room = PaletteSize - 1;
  std::map<std::uint32_t, RgbBytes> distinct;
  for (const RgbBytes& c : colours) distinct.emplace(Key(c), c);
  if (distinct.size() <= static_cast<std::size_t>(Room)) {
    for (const auto& entry : distinct) palette.push_back(entry.second);
    return true;
  }
  const auto fail = [&] {
    error = "cannot make the GIF palette";
    return false;
  };
  if (colours.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return fail();
  std::vector<liq_color> row;
  row.reserve(colours.size());
  for (const RgbBytes& c : colours) row.push_back({c[0], c[1], c[2], 255});
  Quantizer q;
  if (q.Attr == nullptr || liq_set_max_colors(q.Attr, Room) != LIQ_OK) return fail();
  // Gamma 0: the pixels are sRGB, as the renderer writes them.
  q.Image = liq_image_create_rgba(q.Attr, row.data(), static_cast<int>(row.size()), 1, 0);
  if (q.Image == nullptr || liq_image_quantize(q.Image, q.Attr, &q.Result) != LIQ_OK) {
    return fail();
  }
  const liq_palette* chosen = liq_get_palette(q.Result);
  for (unsigned i = 0; i < chosen->count; ++i) {
    palette.push_back({chosen->entries[i].r, chosen->entries[i].g, chosen->entries[i].b});
  }
  return true;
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
  if (!MakePalette(colours, film->FPalette, error)) return nullptr;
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
