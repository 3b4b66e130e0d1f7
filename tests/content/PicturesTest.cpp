// The pictures made at start-up: every identifier the game names has its picture, odd
// identifiers give the plain square rather than failing, the sixteen flags and the six
// competitions' stadiums tell apart, and each kit shows its country's shirt colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/Pictures.h"
#include "platform/Check.h"

namespace content {
namespace {

// Mean absolute difference per channel, 0..255; pictures of different sizes differ fully.
double difference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return sum / double(a.rgba.size());
}

TEST(Pictures, EveryIdentifierTheGameNamesHasAPicture) {
  const Picture plain = makePicture("white");
  for (const std::string& id : allPictures()) {
    EXPECT_TRUE(isKnownPicture(id)) << id;
    const Picture p = makePicture(id);
    ASSERT_GT(p.width, 0) << id;
    ASSERT_EQ(p.rgba.size(), std::size_t(p.width) * p.height * 4) << id;
    if (id != "white") {
      EXPECT_GT(difference(p, plain), 1.0) << id << " is the plain square";
    }
  }
}

// A picture nobody made is a programmer error: it stops a test build; a release game logs
// it and draws the plain square.
TEST(Pictures, OddIdentifiersAreAProgrammerError) {
  EXPECT_DEATH(makePicture("flag/16"), "programmer error.*flag/16");
  platform::setChecksFatal(false);
  for (const char* id :
       {"", "flag/16", "flag/-1", "flag/x", "flag/1/2", "face/0", "face/0/6", "face/8/0", "kit/8",
        "backdrop/6", "boards/6", "medal/3", "trophy/0", "trophy/6", "icon/none", "flag/"}) {
    EXPECT_FALSE(isKnownPicture(id)) << id;
    const Picture p = makePicture(id);
    EXPECT_EQ(p.width, 4) << id;
    EXPECT_EQ(p.height, 4) << id;
    for (std::uint8_t b : p.rgba) ASSERT_EQ(b, 255) << id;
  }
  platform::setChecksFatal(true);
}

TEST(Pictures, TheSixteenFlagsTellApart) {
  std::vector<Picture> flags;
  for (int i = 0; i < 16; ++i) flags.push_back(makePicture(flagPicture(i)));
  // Australia's and New Zealand's flags differ only in their stars, as they really do.
  for (int i = 0; i < 16; ++i)
    for (int j = i + 1; j < 16; ++j) {
      const double least = (i == 2 && j == 6) ? 4.0 : 20.0;
      EXPECT_GT(difference(flags[std::size_t(i)], flags[std::size_t(j)]), least)
          << "flags " << i << " and " << j << " look alike";
    }
}

// The six competitions look different: their skies and stands, and their boards.
TEST(Pictures, TheSixCompetitionsBackdropsAndBoardsTellApart) {
  for (int i = 0; i < 6; ++i)
    for (int j = i + 1; j < 6; ++j) {
      EXPECT_GT(difference(makePicture(backdropPicture(i)), makePicture(backdropPicture(j))), 10.0)
          << "backdrops " << i << " and " << j;
      EXPECT_GT(difference(makePicture(boardsPicture(i)), makePicture(boardsPicture(j))), 10.0)
          << "boards " << i << " and " << j;
    }
}

TEST(Pictures, EachKitShowsItsShirtAndEachFaceDiffers) {
  for (int c = 0; c < 8; ++c) {
    const Picture kit = makePicture(kitPicture(c));
    const std::uint32_t shirt = kitColours(c).shirt;
    // Left of the centre stripe, halfway up: the shirt itself.
    const std::uint8_t* px =
        &kit.rgba[(std::size_t(kit.height / 2) * kit.width + kit.width / 5) * 4];
    EXPECT_EQ(px[0], (shirt >> 16) & 0xff) << "kit " << c;
    EXPECT_EQ(px[1], (shirt >> 8) & 0xff) << "kit " << c;
    EXPECT_EQ(px[2], shirt & 0xff) << "kit " << c;
    for (int a = 0; a < kFacesPerCountry; ++a)
      for (int b = a + 1; b < kFacesPerCountry; ++b)
        EXPECT_GT(difference(makePicture(facePicture(c, a)), makePicture(facePicture(c, b))), 1.0)
            << "country " << c << " faces " << a << " and " << b;
  }
}

}  // namespace
}  // namespace content
