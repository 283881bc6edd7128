#pragma once
// Reading pictures back for the tests: the program itself only writes them.

#include <cstdint>
#include <string>
#include <vector>

// Reads an 8-bit PNG of any colour type as RGB (top row first). Returns false
// and says why on failure.
bool ReadPng(const std::string& path, int& width, int& height,
             std::vector<std::uint8_t>& rgb, std::string& error);
