// ScenePicture directly: several pictures in one process.

#include "scene_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "background.h"
#include "funcion_parser.h"
#include "real48.h"
#include "surface_sampler.h"

namespace {

class ScenePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Parser.Funcion = "(X*X+Y*Y)-3";
    Sampler->ComputePoints();
  }
  TFuncionParser Parser;
  std::unique_ptr<SurfaceSampler> Sampler = std::make_unique<SurfaceSampler>(Parser);
};

// Each picture draws into its own frame, whichever was made last, and one
// going away leaves the others working.
TEST_F(ScenePictureTest, PicturesAliveTogetherEachDrawTheirOwn) {
  ViewState view;
  std::vector<std::uint8_t> alone;
  {
    ScenePicture only(289, 225);
    alone = only.Render(view, *Sampler);
  }
  // The comparisons below mean something only if the picture shows points.
  bool anyPoint = false;
  for (std::size_t i = 0; i < alone.size(); i += 3) anyPoint = anyPoint || !IsBackground(&alone[i]);
  ASSERT_TRUE(anyPoint);
  auto first = std::make_unique<ScenePicture>(289, 225);
  auto second = std::make_unique<ScenePicture>(120, 90);
  EXPECT_EQ(first->Render(view, *Sampler), alone);
  EXPECT_EQ(second->Render(view, *Sampler).size(), 120u * 90 * 3);
  second.reset();
  EXPECT_EQ(first->Render(view, *Sampler), alone);
  ScenePicture third(289, 225);
  EXPECT_EQ(third.Render(view, *Sampler), alone);
}

// Before any pass the store is empty: the picture is the background alone,
// the dark purple of a second frame, not the black of a first.
TEST_F(ScenePictureTest, EmptyStoreGivesTheBackgroundAlone) {
  TFuncionParser parser;
  SurfaceSampler empty(parser);
  ScenePicture picture(16, 8);
  const auto& rgb = picture.Render(ViewState{}, empty);
  ASSERT_EQ(rgb.size(), 16u * 8 * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) EXPECT_TRUE(IsBackground(&rgb[i])) << i / 3;
}

}  // namespace
