// A fresh folder for each test's files, removed with everything in it after
// the test, so a test can also check what it left behind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::path(::testing::TempDir()) / "surfaxo-render-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string Path(const std::string& name) const { return (Dir / name).string(); }

  // Everything in the folder, for checking that nothing was left.
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir)) {
      names.insert(std::filesystem::relative(entry.path(), Dir).string());
    }
    return names;
  }

  std::filesystem::path Dir;
};
