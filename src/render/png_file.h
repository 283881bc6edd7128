#pragma once
// Writing pictures as PNG files, whole or not at all.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Encodes width x height 8-bit RGB pixels (top row first) as PNG into an open
// binary stream. Returns false and says why on failure.
bool WritePng(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error);

// The same into path, replaced whole or not at all (see ReplacedFile): a
// failure never leaves half a picture behind.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb, std::string& error);
