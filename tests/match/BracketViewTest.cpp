// The bracket view reads like a bracket: every flag carries its country's short name, a team
// knocked out fades, lines join each pair to the cell its winner moves on to, and the
// player's road to the final (the last cell of each column) is drawn in gold.
#include <array>
#include <string>

#include "MatchFixture.h"
#include "match/Country.h"

namespace {

using platform::GameObject;
using platform::Rect;

class BracketViewTest : public MatchFixture {
 protected:
  GameObject* part(const std::string& name) {
    GameObject* o = engine.find(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  Rect rectOf(const std::string& name) {
    GameObject* o = part(name);
    return o ? o->getComponent<platform::Widget>()->screenRect() : Rect{};
  }
  std::string cell(int k, int i) { return std::to_string(k) + "_" + std::to_string(i); }
  const platform::Label& nameIn(int k, int i) {
    return *part("Cell" + cell(k, i))->findChild("Name")->getComponent<platform::Label>();
  }
  float flagAlpha(int k, int i) {
    return part("Cell" + cell(k, i))->findChild("Flag")->getComponent<platform::Image>()->color.a;
  }
};

TEST_F(BracketViewTest, NamesEveryFlagAndFadesTheTeamsKnockedOut) {
  countries().setPlayerCountry(int(Country::Can));
  tm().startTournament(int(Type::ChampionsTrophy));
  ASSERT_TRUE(shown("teamStatusPanel"));
  engine.step();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(nameIn(0, i).text, toString(Country(tm().teamArray[std::size_t(i)]))) << i;
    EXPECT_EQ(flagAlpha(0, i), 1) << i;
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(nameIn(1, i).text, "") << "nobody has reached the quarter-final yet";
    EXPECT_EQ(flagAlpha(1, i), 0) << "an empty cell shows no flag";
  }

  const std::array<int, 16> knockOuts = tm().teamArray;
  finishMatch(3, 1);
  tm().playNextMatch();
  ASSERT_TRUE(shown("teamStatusPanel"));
  engine.step();
  for (int i = 0; i < 8; ++i) {
    const int winner = tm().teamArray[std::size_t(i)];
    EXPECT_EQ(nameIn(1, i).text, toString(Country(winner))) << i;
    for (int j : {2 * i, 2 * i + 1}) {
      const bool lost = knockOuts[std::size_t(j)] != winner;
      EXPECT_EQ(nameIn(0, j).color.a < 1, lost) << "knock-out cell " << j;
    }
  }
}

TEST_F(BracketViewTest, LinesJoinEachPairToItsWinnersCellAndGoldMarksThePlayersRoad) {
  auto gold = [&](const std::string& name) {
    const platform::Color c = part(name)->getComponent<platform::Image>()->color;
    return c.r > 0.9f && c.g > 0.7f && c.b < 0.5f;
  };
  constexpr float kSlack = 4;  // line width and the road's frame
  for (int k = 1; k < 4; ++k) {
    for (int i = 0; i < (16 >> k); ++i) {
      const std::string id = cell(k, i);
      const Rect a = rectOf("Cell" + cell(k - 1, 2 * i)),
                 b = rectOf("Cell" + cell(k - 1, 2 * i + 1));
      const Rect to = rectOf("Cell" + id);
      const Rect ja = rectOf("JoinA" + id), jb = rectOf("JoinB" + id), on = rectOf("JoinOn" + id);
      const Rect upA = rectOf("JoinUpA" + id), upB = rectOf("JoinUpB" + id);
      // From the right edge of each of the pair, at its middle...
      EXPECT_NEAR(ja.x, a.x + a.w, kSlack) << id;
      EXPECT_NEAR(jb.x, b.x + b.w, kSlack) << id;
      EXPECT_NEAR(ja.center().y, a.center().y, 1) << id;
      EXPECT_NEAR(jb.center().y, b.center().y, 1) << id;
      // ...down and up to the middle between them...
      EXPECT_NEAR(upA.y + upA.h, a.center().y, kSlack) << id;
      EXPECT_NEAR(upB.y, b.center().y, kSlack) << id;
      EXPECT_NEAR(upA.y, on.center().y, kSlack) << id;
      EXPECT_NEAR(upB.y + upB.h, on.center().y, kSlack) << id;
      // ...and on to the left edge of the winner's cell, at its middle.
      EXPECT_NEAR(on.x + on.w, to.x, kSlack) << id;
      EXPECT_NEAR(on.center().y, to.center().y, 1) << id;

      const bool road = i == (16 >> k) - 1;
      EXPECT_EQ(gold("JoinOn" + id), road) << id;
      EXPECT_EQ(gold("JoinB" + id), road) << id << ": the player comes from the lower cell";
      EXPECT_FALSE(gold("JoinA" + id)) << id << ": the opponent's side is not the road";
      EXPECT_EQ(engine.find("PathFrame" + id) != nullptr, road) << id;
    }
  }
  EXPECT_NE(engine.find("PathFrame0_15"), nullptr) << "the player starts in the last slot";
}

}  // namespace
