// Checks the screenshots of walk.dfs (taken by run_walk.sh in a real window): each one is a
// picture rather than a blank frame, differs from the one before, and looks like its phase
// by simple pixel statistics: the pitch's green filling a run, a popup dimming what lies
// behind it, full screens with no pitch at all.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

struct Shot {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* at(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
};

struct Stats {
  double meanLuma = 0, lumaStd = 0;
  double green = 0;         // share of pitch-green pixels
  double white = 0;         // share of near-white pixels
  double yellowTop = 0;     // share of yellow pixels in the top fifth (titles)
  double bottomLuma = 0;    // mean luminance of the bottom tenth
  double bottomGreen = 0;   // share of green-hued pixels in the bottom tenth (bright or dim)
  double centreDark = 0;    // share of dark pixels in the middle third (where popups sit)
  std::size_t colours = 0;  // distinct colours at 5 bits a channel
};

double luma(const std::uint8_t* p) {
  return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255;
}
bool greenHue(const std::uint8_t* p) {
  return p[1] > p[0] + 8 && p[1] > p[2] + 8;
}
bool pitchGreen(const std::uint8_t* p) {
  return p[1] > 60 && p[1] > p[0] + 20 && p[1] > p[2] + 20;
}

Stats statsOf(const Shot& s) {
  Stats st;
  std::set<std::uint32_t> colours;
  double sum = 0, sum2 = 0, bottomSum = 0;
  std::size_t green = 0, white = 0, yellowTop = 0, bottomN = 0, bottomGreen = 0, topN = 0;
  std::size_t centreN = 0, centreDark = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const std::uint8_t* p = s.at(x, y);
      const double l = luma(p);
      sum += l, sum2 += l * l;
      green += pitchGreen(p);
      white += p[0] > 200 && p[1] > 200 && p[2] > 200;
      if (colours.size() < 4096)
        colours.insert(std::uint32_t(p[0] >> 3) << 10 | std::uint32_t(p[1] >> 3) << 5 |
                       (p[2] >> 3));
      if (y < s.h / 5) {  // rows are top-down
        ++topN;
        yellowTop += p[0] > 200 && p[1] > 150 && p[2] < 120;
      }
      if (y >= s.h / 3 && y < 2 * s.h / 3 && x >= s.w / 3 && x < 2 * s.w / 3)
        ++centreN, centreDark += l < 0.2;
      if (y >= s.h - s.h / 10) {
        ++bottomN, bottomSum += l;
        bottomGreen += greenHue(p);
      }
    }
  const double n = double(s.w) * s.h;
  st.meanLuma = sum / n;
  st.lumaStd = std::sqrt(std::max(0.0, sum2 / n - st.meanLuma * st.meanLuma));
  st.green = double(green) / n;
  st.white = double(white) / n;
  st.yellowTop = double(yellowTop) / double(std::max<std::size_t>(1, topN));
  st.bottomLuma = bottomSum / double(std::max<std::size_t>(1, bottomN));
  st.bottomGreen = double(bottomGreen) / double(std::max<std::size_t>(1, bottomN));
  st.centreDark = double(centreDark) / double(std::max<std::size_t>(1, centreN));
  st.colours = colours.size();
  return st;
}

// Share of pixels where some channel moved by more than 32 levels.
double changed(const Shot& a, const Shot& b) {
  if (a.w != b.w || a.h != b.h) return 1;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    const int d = std::max({std::abs(a.rgb[i] - b.rgb[i]), std::abs(a.rgb[i + 1] - b.rgb[i + 1]),
                            std::abs(a.rgb[i + 2] - b.rgb[i + 2])});
    n += d > 32;
  }
  return double(n) / double(a.rgb.size() / 3);
}

std::string describe(const Stats& s) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "luma %.3f (sd %.3f), green %.3f, white %.3f, yellow top %.3f, bottom luma %.3f "
                "green-hued %.3f, centre dark %.3f, colours %zu",
                s.meanLuma, s.lumaStd, s.green, s.white, s.yellowTop, s.bottomLuma, s.bottomGreen,
                s.centreDark, s.colours);
  return buf;
}

enum class Kind {
  Menu,    // the front menu over the pitch, with its yellow title
  Screen,  // a full-screen panel: little or no pitch showing, all of it dimmed
  Pitch,   // the 3D view, green dominating
  Popup,   // a popup card over the dimmed pitch
  Card,    // a popup card over the pitch, dimmed or not
  Stage,   // a card at the top over the lit pitch, where figures stand, its bottom edge dimmed
};

struct Expected {
  const char* file;
  Kind kind;
};

// In walk.dfs order.
constexpr Expected kShots[] = {
    {"01-front.png", Kind::Menu},     {"02-selection.png", Kind::Screen},
    {"03-prematch.png", Kind::Stage}, {"04-run.png", Kind::Pitch},
    {"05-tackle.png", Kind::Popup},   {"06-defence.png", Kind::Pitch},
    {"07-pass.png", Kind::Card},      {"08-shot.png", Kind::Pitch},
    {"09-goal.png", Kind::Pitch},     {"10-end.png", Kind::Popup},
};

class WindowShots : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* dir = std::getenv("DRAGFLICK_SHOTS");
    folder_ = dir ? dir : "";
    for (const Expected& e : kShots) {
      Shot s;
      int n = 0;
      const std::string path = (std::filesystem::path(folder_) / e.file).string();
      if (std::uint8_t* px = stbi_load(path.c_str(), &s.w, &s.h, &n, 3)) {
        s.rgb.assign(px, px + std::size_t(s.w) * s.h * 3);
        stbi_image_free(px);
      }
      shots_.push_back(std::move(s));
    }
  }
  void SetUp() override {
    if (folder_.empty())
      GTEST_SKIP() << "DRAGFLICK_SHOTS names no screenshot folder (run_walk.sh sets it)";
  }
  static std::string folder_;
  static std::vector<Shot> shots_;
};
std::string WindowShots::folder_;
std::vector<Shot> WindowShots::shots_;

TEST_F(WindowShots, EveryPhaseWasSavedAtTheWindowSize) {
  for (std::size_t i = 0; i < shots_.size(); ++i) {
    EXPECT_FALSE(shots_[i].rgb.empty()) << kShots[i].file << " is missing or unreadable";
    EXPECT_EQ(shots_[i].w, shots_[0].w) << kShots[i].file;
    EXPECT_EQ(shots_[i].h, shots_[0].h) << kShots[i].file;
  }
}

TEST_F(WindowShots, NoneIsBlank) {
  for (std::size_t i = 0; i < shots_.size(); ++i) {
    if (shots_[i].rgb.empty()) continue;
    const Stats s = statsOf(shots_[i]);
    EXPECT_GT(s.lumaStd, 0.05) << kShots[i].file << ": " << describe(s);
    EXPECT_GT(s.colours, 32u) << kShots[i].file << ": " << describe(s);
  }
}

TEST_F(WindowShots, EachDiffersFromThePrevious) {
  for (std::size_t i = 1; i < shots_.size(); ++i) {
    if (shots_[i].rgb.empty() || shots_[i - 1].rgb.empty()) continue;
    EXPECT_GT(changed(shots_[i - 1], shots_[i]), 0.02)
        << kShots[i].file << " looks like " << kShots[i - 1].file;
  }
}

TEST_F(WindowShots, EachLooksLikeItsPhase) {
  // A popup's dark card fills much of the middle third; its thumb-sized buttons the rest.
  constexpr double kCardDark = 0.25;
  // Popups are judged against the run's own picture of the pitch's bottom edge.
  const Stats run = statsOf(shots_[3]);
  ASSERT_FALSE(shots_[3].rgb.empty());
  for (std::size_t i = 0; i < shots_.size(); ++i) {
    if (shots_[i].rgb.empty()) continue;
    const Stats s = statsOf(shots_[i]);
    const std::string what = std::string(kShots[i].file) + ": " + describe(s);
    std::printf("%s\n", what.c_str());
    switch (kShots[i].kind) {
      case Kind::Menu:
        EXPECT_GT(s.green, 0.2) << what;
        EXPECT_GT(s.yellowTop, 0.01) << what;
        break;
      case Kind::Screen:  // at most a sliver of dimmed grass between the panels
        EXPECT_LT(s.green, 0.1) << what;
        EXPECT_LT(s.meanLuma, 0.3) << what;
        break;
      case Kind::Pitch:
        EXPECT_GT(s.green, 0.4) << what;
        break;
      case Kind::Popup:
        // The pitch still shows at the bottom edge, dimmed, and little of it is bright green.
        EXPECT_GT(s.bottomGreen, 0.5) << what;
        EXPECT_LT(s.bottomLuma, 0.7 * run.bottomLuma) << what << " vs the run's " << run.bottomLuma;
        EXPECT_LT(s.green, 0.3) << what;
        EXPECT_GT(s.centreDark, kCardDark) << what;
        break;
      case Kind::Card:
        EXPECT_GT(s.bottomGreen, 0.5) << what;
        EXPECT_GT(s.centreDark, kCardDark) << what;
        break;
      case Kind::Stage:  // the veil lies light over the middle, where the captains stand
        EXPECT_GT(s.green, 0.15) << what;
        EXPECT_LT(s.bottomLuma, 0.7 * run.bottomLuma) << what << " vs the run's " << run.bottomLuma;
        EXPECT_GT(s.yellowTop, 0.01) << what;
        break;
    }
  }
}

}  // namespace
