// The toolkit's scaling of a form for a screen's density, on the toolkit in
// memory: the rounding rule, a form made at a density, and a form moved
// between densities, which is scaled from its description each time.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "memory_widget_set.h"
#include "toolkit/application.h"
#include "toolkit/scaling.h"
#include "unit1.h"
#include "unit1_form.h"
#include "unit2_form.h"

namespace {

struct ScaleCase {
  int Value;
  int Dpi;
  int Scaled;  // Value * Dpi / 96, halves away from zero
};
const ScaleCase ScaleCases[] = {
    {545, 96, 545},   // the design density leaves every value as it is
    {289, 144, 434},  // 433.5: a half rounds up
    {225, 144, 338},  // 337.5
    {-11, 144, -17},  // -16.5: a negative font height rounds away from zero too
    {-11, 120, -14},  // -13.75
    {13, 120, 16},    // 16.25
    {21, 120, 26},    // 26.25
    {545, 192, 1090},
    {0, 192, 0},
    {7, 72, 5},       // 5.25: a density below the design's shrinks
};

TEST(ScalingTest, ScalesEachValueOnceAndRoundsHalvesAwayFromZero) {
  for (const ScaleCase& c : ScaleCases)
    EXPECT_EQ(TScaling{c.Dpi}.Scale(c.Value), c.Scaled) << c.Value << " at " << c.Dpi;
}

class FormScalingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemoryScreen = TMemoryScreen{};
    MemoryScreen.Dpi = 144;
    App = std::make_unique<TApplication>(Argc, Argv);
    Form = std::make_unique<TForm1>();
  }
  void TearDown() override {
    Form.reset();
    App.reset();
    MemoryScreen = TMemoryScreen{};
  }
  std::vector<TRect> AllBounds() const {
    std::vector<TRect> all;
    for (const auto& c : Form->Controls()) all.push_back(c->BoundsRect());
    return all;
  }

  int Argc = 1;
  char Name[8] = "surfaxo";
  char* Argv[2] = {Name, nullptr};
  std::unique_ptr<TApplication> App;
  std::unique_ptr<TForm1> Form;
};

TEST_F(FormScalingTest, AFormIsMadeAtTheScreensDensity) {
  const TScaling at144{144};
  EXPECT_EQ(Form->Scaling(), at144);
  EXPECT_EQ(Form->BoundsRect(), (TRect{0, 0, 818, 543}));
  EXPECT_EQ(Form->Button1->BoundsRect(), at144.Scale(Form1Layout::Button1.Bounds));
  EXPECT_EQ(Form->ComboBox1->BoundsRect(), at144.Scale(Form1Layout::ComboBox1.Bounds));
  EXPECT_EQ(Form->Label2->BoundsRect(), at144.Scale(Form1Layout::Label2.Bounds));
  // A label that sizes itself keeps its scaled corner and takes its
  // caption's extent in the scaled font.
  const TRect label1 = Form->Label1->BoundsRect();
  EXPECT_EQ(label1.Left, 12);
  EXPECT_EQ(label1.Top, 48);
  EXPECT_EQ(label1.Height, at144.Scale(MemoryLineHeight));
  EXPECT_EQ(label1.Width, Form->Label1->Peer().TextExtent(Form->Label1->Caption()).Width);
}

TEST_F(FormScalingTest, AMoveToAnotherDensityScalesFromTheDescription) {
  const std::vector<TRect> at144 = AllBounds();
  Form->ChangeScale(120);
  EXPECT_EQ(Form->Scaling(), TScaling{120});
  EXPECT_EQ(Form->Button3->BoundsRect(), TScaling{120}.Scale(Form1Layout::Button3.Bounds));
  EXPECT_EQ(Form->Label3->BoundsRect().Height, TScaling{120}.Scale(MemoryLineHeight));
  Form->ChangeScale(96);
  EXPECT_EQ(Form->Button3->BoundsRect(), Form1Layout::Button3.Bounds);
  Form->ChangeScale(144);
  // Scaling what was shown would have drifted by a pixel here and there.
  EXPECT_EQ(AllBounds(), at144);
}

// A picture made at several sizes: the bitmap an area is drawn from.
TEST(PictureTest, AnAreaGetsTheSmallestBitmapCoveringItElseTheLargest) {
  auto sized = [](int width, int height) { return TBitmap{width, height, {}, false}; };
  TPicture picture{.Bitmap = sized(105, 89)};
  picture.Denser = {sized(131, 111), sized(158, 134), sized(210, 178)};
  const struct {
    int Width, Height;
    int Chosen;  // its width
  } cases[] = {
      {105, 89, 105},   // the area of the 1x bitmap
      {50, 40, 105},    // smaller than them all
      {106, 89, 131},   // one pixel wider than the 1x
      {105, 90, 131},   // one pixel taller
      {131, 111, 131},
      {158, 134, 158},
      {184, 156, 210},  // 168 dots per inch: the 192 one, shrunk
      {210, 178, 210},
      {400, 300, 210},  // larger than them all: the largest, stretched
  };
  for (const auto& c : cases)
    EXPECT_EQ(picture.BitmapFor(c.Width, c.Height).Width, c.Chosen) << c.Width << " x " << c.Height;
  const TPicture single{.Bitmap = sized(105, 89)};
  EXPECT_EQ(&single.BitmapFor(400, 300), &single.Bitmap);
}

// Where the about box's drawing is a bitmap (on Windows, whose GDI draws no
// SVG), it is made at the image's own size at each density users choose
// most, so it is never stretched there.
TEST(PictureTest, TheAboutDrawingHasABitmapOfTheImagesSizeAtEachCommonDensity) {
  const TPicture picture = AboutDrawingPicture();
  if (!picture.Drawing.empty()) GTEST_SKIP() << "a vector drawing, drawn at any size";
  for (int dpi : {96, 120, 144, 192}) {
    const TRect area = TScaling{dpi}.Scale(AboutBoxLayout::Image1.Bounds);
    const TBitmap& bitmap = picture.BitmapFor(area.Width, area.Height);
    EXPECT_EQ(bitmap.Width, area.Width) << dpi;
    EXPECT_EQ(bitmap.Height, area.Height) << dpi;
    EXPECT_EQ(bitmap.Pixels.size(), static_cast<std::size_t>(bitmap.Width) * bitmap.Height * 4) << dpi;
  }
}

}  // namespace
