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

}  // namespace
