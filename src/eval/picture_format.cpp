#include "picture_format.h"

#include <string>

PictureFormat FormatOf(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return PictureFormat::Png;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');  // whatever the locale
  }
  if (extension == "gif") return PictureFormat::Gif;
  if (extension == "html" || extension == "htm") return PictureFormat::Html;
  return PictureFormat::Png;
}
