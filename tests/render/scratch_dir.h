// A fresh folder for each test's files, removed with everything in it after
// the test, so a test can also check what it left behind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

class ScratchDirTest : public ::testing::Test {
 protected:
  // A name no one has: create_directory says false when it is taken.
  void SetUp() override {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && Dir.empty(); ++attempt) {
      const auto candidate = std::filesystem::path(::testing::TempDir()) /
                             ("surfaxo-render-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) Dir = candidate;
    }
    ASSERT_FALSE(Dir.empty());
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string Path(const std::string& name) const { return (Dir / name).string(); }

  // Everything in the folder, for checking that nothing was left.
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir)) {
      names.insert(std::filesystem::relative(entry.path(), Dir).generic_string());
    }
    return names;
  }

  std::filesystem::path Dir;
};
