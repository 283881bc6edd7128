#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "replaced_file.h"

namespace {

// libpng reports errors by longjmp; these keep its message for the caller.
// A failed write reaches here as libpng's bare "Write Error"; errno still
// holds the system's reason (a full disk, say), which people want to read.
struct PngErrorState {
  std::string Message;
};

void OnPngError(png_structp png, png_const_charp message) {
  const int reason = errno;
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  if (state != nullptr) {
    state->Message = message;
    if (reason != 0) state->Message += std::string(" (") + std::strerror(reason) + ")";
  }
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The libpng calls of an encoding, from the header to the end; false when
// libpng gave up (by longjmp). Nothing here makes a C++ object that could
// throw or need destroying: WebAssembly's exceptions and setjmp do not meet in
// one function, and a longjmp must skip no destructor.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, int width, int height,
               const std::uint8_t* rgb) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) png_write_row(png, rgb + row * static_cast<std::size_t>(y));
  png_write_end(png, nullptr);
  return true;
}

// Encodes into an open stream; false on any libpng error.
bool EncodePng(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& rgb,
               std::string& error) {
  PngErrorState state;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (png == nullptr) {
    error = "cannot start the PNG encoder";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "cannot start the PNG encoder";
    return false;
  }
  errno = 0;
  const bool written = WriteRows(png, info, file, width, height, rgb.data());
  png_destroy_write_struct(&png, &info);
  if (!written) error = state.Message;
  return written;
}

}  // namespace

bool WritePng(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    error = "bad picture size";
    return false;
  }
  return EncodePng(file, width, height, rgb, error);
}

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb, std::string& error) {
  ReplacedFile file;
  if (!file.Open(path, error)) return false;
  if (!WritePng(file.Stream(), width, height, rgb, error)) {
    error = "cannot write " + path + ": " + error;
    return false;
  }
  return file.Commit(error);
}
