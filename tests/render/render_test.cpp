// surfaxo-eval --render, driven through RunEval into a scratch folder and
// read back with libpng.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "background.h"
#include "eval_cli.h"
#include "png_read.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome RunWith(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  const int code = RunEval(args, in, out, err);
  return {code, out.str(), err.str()};
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  const std::uint8_t* At(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) * 3];
  }
};

Picture Load(const fs::path& path) {
  Picture p;
  std::string error;
  EXPECT_TRUE(ReadPng(path.string(), p.width, p.height, p.rgb, error)) << error;
  return p;
}

using Colour = std::tuple<int, int, int>;

class RenderTest : public ScratchDirTest {};

TEST_F(RenderTest, ParaboloidIsDrawnOnDarkPurpleTheRightWayUp) {
  const Outcome r = RunWith({"--render", Path("bowl.png"), "(X*X+Y*Y)-3"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  const Picture p = Load(Path("bowl.png"));
  ASSERT_EQ(p.width, 289);
  ASSERT_EQ(p.height, 225);
  // The second frame of a context: the background is the dark purple, not
  // the black of a first frame.
  for (auto [x, y] : {std::pair{0, 0}, {288, 0}, {0, 224}, {288, 224}, {144, 200}}) {
    EXPECT_TRUE(IsBackground(p.At(x, y))) << x << "," << y;
  }

  // Red grows with X to the right; blue is Z, and a larger Z is drawn lower.
  // A mirrored or upside-down picture gets these the wrong way round.
  long points = 0;
  double red[2] = {0, 0}, blue[2] = {0, 0};
  long count_x[2] = {0, 0}, count_y[2] = {0, 0};
  std::set<Colour> colours;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* px = p.At(x, y);
      if (IsBackground(px)) continue;
      ++points;
      colours.insert({px[0], px[1], px[2]});
      red[x >= p.width / 2] += px[0];
      ++count_x[x >= p.width / 2];
      blue[y >= p.height / 2] += px[2];
      ++count_y[y >= p.height / 2];
    }
  }
  EXPECT_GT(points, 5000);
  EXPECT_GT(colours.size(), 500u);
  ASSERT_TRUE(count_x[0] > 0 && count_x[1] > 0 && count_y[0] > 0 && count_y[1] > 0);
  EXPECT_LT(red[0] / count_x[0] + 50, red[1] / count_x[1]);
  EXPECT_LT(blue[0] / count_y[0] + 50, blue[1] / count_y[1]);
}

TEST_F(RenderTest, SameInputGivesTheSamePicture) {
  const std::vector<std::string> view = {"--angle", "130", "--axis", "1,0,1", "--distance", "-7",
                                         "--size", "320x200"};
  auto args = [&](const std::string& file) {
    std::vector<std::string> a = {"--render", Path(file)};
    a.insert(a.end(), view.begin(), view.end());
    a.push_back("Sin(X*X+Y*Y)");
    return a;
  };
  ASSERT_EQ(RunWith(args("one.png")).code, 0);
  ASSERT_EQ(RunWith(args("two.png")).code, 0);
  const Picture one = Load(Path("one.png"));
  const Picture two = Load(Path("two.png"));
  EXPECT_EQ(one.width, 320);
  EXPECT_EQ(one.height, 200);
  EXPECT_TRUE(one.rgb == two.rgb);

  // The view options do change the picture.
  ASSERT_EQ(RunWith({"--render", Path("plain.png"), "--size", "320x200", "Sin(X*X+Y*Y)"}).code, 0);
  EXPECT_FALSE(Load(Path("plain.png")).rgb == one.rgb);
}

// The colours of the drawn points are those of the PLY export: each pixel's
// channels within one step of a point's, since the software renderer turns
// floats into bytes with up to a step's error where the export rounds to
// nearest.
TEST_F(RenderTest, PointColoursMatchThePointExport) {
  const char* expr = "Sin(X*3)*0.7";
  ASSERT_EQ(RunWith({"--render", Path("wave.png"), "--size", "640x480", expr}).code, 0);
  const Outcome ply = RunWith({"--grid", expr, "--format", "ply"});
  ASSERT_EQ(ply.code, 0);
  std::set<Colour> exported;
  std::istringstream in(ply.out);
  std::string line;
  while (std::getline(in, line) && line != "end_header") {
  }
  float x, y, z;
  int r, g, b;
  while (in >> x >> y >> z >> r >> g >> b) exported.insert({r, g, b});
  ASSERT_GT(exported.size(), 100u);

  const Picture p = Load(Path("wave.png"));
  std::set<Colour> drawn;
  for (int i = 0; i < p.width * p.height; ++i) {
    const std::uint8_t* px = &p.rgb[static_cast<std::size_t>(i) * 3];
    if (!IsBackground(px)) drawn.insert({px[0], px[1], px[2]});
  }
  ASSERT_GT(drawn.size(), 100u);
  for (const auto& [dr, dg, db] : drawn) {
    bool near = false;
    for (int a = -1; a <= 1 && !near; ++a)
      for (int c = -1; c <= 1 && !near; ++c)
        for (int d = -1; d <= 1 && !near; ++d) near = exported.count({dr + a, dg + c, db + d}) > 0;
    EXPECT_TRUE(near) << dr << "," << dg << "," << db;
  }
}

// Frame k of the spin is the picture at the start angle turned k - 1 ticks
// on, the tick that wraps past 360 to 0 included.
TEST_F(RenderTest, FramesAreTheSpinOneTickApart) {
  const Outcome r = RunWith({"--render", "--frames", "3", "--out", Path("spin"), "--angle", "350",
                             "--axis", "0,1,1", "(X*X+Y*Y)-3"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Listing(), (std::set<std::string>{"spin", "spin/frame-0001.png",
                                               "spin/frame-0002.png", "spin/frame-0003.png"}));
  for (auto [frame, angle] : {std::pair{"frame-0001.png", "350"}, {"frame-0002.png", "360"},
                              {"frame-0003.png", "0"}}) {
    SCOPED_TRACE(frame);
    const std::string single = Path(std::string("single-") + angle + ".png");
    ASSERT_EQ(RunWith({"--render", single, "--angle", angle, "--axis", "0,1,1", "(X*X+Y*Y)-3"}).code,
              0);
    EXPECT_TRUE(Load(Path("spin") / fs::path(frame)).rgb == Load(single).rgb);
  }
  // 0 and 360 are the same turn, but 350 is not.
  EXPECT_FALSE(Load(Path("single-350.png")).rgb == Load(Path("single-0.png")).rgb);

  // An existing folder is used as it is; a path below a missing one is not made.
  ASSERT_EQ(RunWith({"--render", "--frames", "1", "--out", Path("spin"), "X"}).code, 0);
  const Outcome deep = RunWith({"--render", "--frames", "2", "--out", Path("no/such"), "X"});
  EXPECT_EQ(deep.code, 2);
  EXPECT_NE(deep.err.find("no/such"), std::string::npos);
  EXPECT_FALSE(fs::exists(Path("no")));
}

// A picture that cannot be written is an error (exit 2) that names the path,
// and leaves no file, finished or temporary, behind; what held the name is
// untouched.
TEST_F(RenderTest, UnwritablePathLeavesNothingBehind) {
  std::ofstream(Path("file")) << "keep";
  fs::create_directory(Path("folder"));
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  std::vector<Case> cases = {
      {{"--render", Path("missing/pic.png"), "X"}, "missing/pic.png"},
      {{"--render", Path("file/pic.png"), "X"}, "file/pic.png"},
      {{"--render", Path("folder"), "X"}, "folder"},
      {{"--render", "--frames", "2", "--out", Path("file"), "X"}, "file"},
  };
#ifdef _WIN32
  // Windows: a read-only file is refused, whoever runs us.
  std::ofstream(Path("locked.png")) << "keep";
  fs::permissions(Path("locked.png"), fs::perms::owner_write | fs::perms::group_write |
                  fs::perms::others_write, fs::perm_options::remove);
  cases.push_back({{"--render", Path("locked.png"), "X"}, "locked.png"});
#else
  // A pipe (a device alike) must stay what it is.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  cases.push_back({{"--render", Path("pipe"), "X"}, "pipe"});
#endif
  const auto before = Listing();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const Outcome r = RunWith(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(TryHelp), std::string::npos) << "not a usage error";
    EXPECT_EQ(Listing(), before);
  }
#ifdef _WIN32
  fs::permissions(Path("locked.png"), fs::perms::owner_write, fs::perm_options::add);
#else
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
#endif
  std::string kept;
  std::ifstream(Path("file")) >> kept;
  EXPECT_EQ(kept, "keep");
}

// The errors of the plot: a failed or overflowing trial draws nothing; an
// overflow in the pass still draws the points stored before it, as the
// window's next paint would.
TEST_F(RenderTest, PlotErrorsDecideWhatIsDrawn) {
  struct {
    const char* expr;
    int code;
    const char* err;
    bool picture;
  } const cases[] = {
      {"X*Z", 1, "Error! Esperaba una Expresión.\n", false},
      {"Ln(X*X+Y*Y)", 1, "No se puede calcular el valor.\n", false},
      {"Exp(X+100)", 3, "Floating point overflow.\n", false},
      {"Exp(Y*100)", 3, "Floating point overflow.\n", true},  // 65 points stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expr);
    const std::string file = Path("plot.png");
    const Outcome r = RunWith({"--render", file, c.expr});
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.err);
    ASSERT_EQ(fs::exists(file), c.picture);
    if (!c.picture) continue;
    const Picture p = Load(file);
    long points = 0;
    for (int i = 0; i < p.width * p.height; ++i) {
      points += !IsBackground(&p.rgb[static_cast<std::size_t>(i) * 3]);
    }
    EXPECT_GT(points, 0);
    EXPECT_LE(points, 65);
    fs::remove(file);
  }
}

}  // namespace

namespace {

std::string Head(const fs::path& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string head(n, '\0');
  in.read(head.data(), static_cast<std::streamsize>(n));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

// The file's extension, in any case, chooses the format; any other name gets a
// PNG picture.
TEST_F(RenderTest, ExtensionChoosesFilmPageOrPicture) {
  const struct {
    const char* name;
    const char* magic;
  } cases[] = {
      {"spin.gif", "GIF89a"},        {"LOOP.Gif", "GIF89a"},
      {"plot.html", "<!DOCTYPE html>"}, {"plot.HTM", "<!DOCTYPE html>"},
      {"plot.gif.png", "\x89PNG"},   {"plot", "\x89PNG"},
      {"plot.htmlx", "\x89PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = RunWith({"--render", Path(c.name), "--size", "64x48", "X*Y"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Head(Dir / c.name, std::strlen(c.magic)), c.magic);
  }
  EXPECT_EQ(Listing().size(), std::size(cases));
}

// A name that cannot take the file fails as a PNG's does, and leaves nothing.
TEST_F(RenderTest, FilmOrPageThatCannotBeWrittenLeavesNothing) {
  fs::create_directory(Dir / "taken.gif");
  fs::create_directory(Dir / "taken.html");
  for (const char* name : {"taken.gif", "taken.html", "missing/plot.gif", "missing/plot.html"}) {
    SCOPED_TRACE(name);
    const Outcome r = RunWith({"--render", Path(name), "X*Y"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(Path(name)), std::string::npos) << r.err;
  }
  EXPECT_EQ(Listing(), (std::set<std::string>{"taken.gif", "taken.html"}));
}

}  // namespace
