#pragma once
// Writing pictures as PNG files, whole or not at all.

#include <cstdint>
#include <string>
#include <vector>

// Writes width x height 8-bit RGB pixels (top row first) to path. The file is
// first written beside its destination under a temporary name and renamed into
// place only when complete, so a failure never leaves half a picture behind.
// Returns false and says why on failure.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb, std::string& error);

// Reads back an 8-bit RGB or RGBA PNG (used by tests and checks).
bool ReadPng(const std::string& path, int& width, int& height,
             std::vector<std::uint8_t>& rgb, std::string& error);
