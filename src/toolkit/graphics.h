#pragma once
// The plain values the forms are described with and the controls hand to
// their toolkit: rectangles in the window's units, colours, font styles and
// pictures. Text is UTF-8 throughout.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

struct TSize {
  int Width = 0;
  int Height = 0;
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// A colour as red, green and blue, or the toolkit's own choice for the part
// it colours (clDefault).
struct TColor {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  bool Default = true;
  friend constexpr bool operator==(const TColor&, const TColor&) = default;
};

constexpr TColor ColorRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return {red, green, blue, false};
}

inline constexpr TColor clDefault{};
inline constexpr TColor clBlack = ColorRGB(0, 0, 0);
inline constexpr TColor clWhite = ColorRGB(255, 255, 255);
inline constexpr TColor clAqua = ColorRGB(0, 255, 255);
inline constexpr TColor clYellow = ColorRGB(255, 255, 0);
inline constexpr TColor clLime = ColorRGB(0, 255, 0);
inline constexpr TColor clMaroon = ColorRGB(128, 0, 0);
inline constexpr TColor clInfoBk = ColorRGB(255, 255, 204);
inline constexpr TColor clBtnFace = ColorRGB(212, 208, 200);

// The font of a control: the form's font with these styles and this colour.
struct TFont {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = clDefault;
  friend constexpr bool operator==(const TFont&, const TFont&) = default;
};

// A picture, rows top to bottom: three bytes a pixel (red, green, blue), or
// four with Alpha (the fourth its opacity, not premultiplied).
struct TBitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels{};
  bool Alpha = false;
};

// What an image control shows: a bitmap, or else a vector drawing (SVG text).
// A bitmap may come with the same picture made larger for denser screens
// (Denser, smallest first), where a vector drawing cannot be drawn.
struct TPicture {
  TBitmap Bitmap{};
  std::string_view Drawing{};
  std::vector<TBitmap> Denser{};

  // Which bitmap to stretch over an area of Width x Height pixels, 0 for
  // Bitmap and k for Denser[k - 1]: the smallest that covers it, else the
  // largest. Shrinking drops pixels, stretching repeats them, so the
  // nearest larger is the one least changed.
  std::size_t BitmapIndexFor(int Width, int Height) const {
    std::size_t k = 0;
    for (const TBitmap* b = &Bitmap; k < Denser.size(); b = &Denser[k++])
      if (b->Width >= Width && b->Height >= Height) break;
    return k;
  }
  const TBitmap& BitmapFor(int Width, int Height) const {
    const std::size_t k = BitmapIndexFor(Width, Height);
    return k == 0 ? Bitmap : Denser[k - 1];
  }
};
