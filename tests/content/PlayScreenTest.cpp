// The play screen as built: what the labels, the keys and the checks rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Bindings.h"
#include "content/Pictures.h"
#include "content/PlayScreen.h"
#include "match/TournamentManager.h"
#include "platform/Render.h"

namespace {

class PlayScreenTest : public ::testing::Test {
 protected:
  platform::Engine engine{7};
  content::PlayScreen screen{engine};
  void SetUp() override { content::buildPlayScreen(screen); }
};

// Every component's needs (the managers it calls, the references content gives it) are met
// by the screen as built, so the code relies on them without testing at each use.
TEST_F(PlayScreenTest, ValidatesClean) {
  EXPECT_EQ(engine.validate(), std::vector<std::string>{});
}

// The crowd, the floodlights and the boards stand in front of the stadium wherever it is
// placed, on the pitch's side; the boards are the competition's and the floodlights glow
// only at the evening competitions.
TEST_F(PlayScreenTest, TheStandsSideFollowsTheStadiumAndDressesForTheCompetition) {
  platform::GameObject* stadium = engine.find("Stadium");
  platform::GameObject* side = engine.find("StadiumSide");
  ASSERT_TRUE(stadium && side);
  platform::GameObject* board = side->findChild("Board");
  platform::GameObject* tower = side->findChild("FloodlightTower");
  ASSERT_TRUE(board && tower && tower->findChild("Halo"));
  const auto* boardLook = board->getComponent<platform::MeshRenderer>();
  const auto* halo = tower->findChild("Halo")->getComponent<platform::MeshRenderer>();
  for (float z : {88.0f, -88.0f}) {
    stadium->setPosition({0, 8, z});
    engine.step();
    EXPECT_FLOAT_EQ(side->position().z, z);
    EXPECT_LT(std::abs(board->position().z), std::abs(z) - 5) << z;  // towards the pitch
    EXPECT_LT(std::abs(tower->position().z), std::abs(z)) << z;
  }
  struct Case {
    int competition;
    bool evening;
  };
  for (Case c : {Case{1, true}, {0, false}, {4, true}, {5, false}}) {
    TournamentManager::Instance(engine)->currentTournamentType =
        TournamentManager::TournamentType(c.competition);
    engine.step();
    EXPECT_EQ(boardLook->material.mainTexture, content::boardsPicture(c.competition));
    EXPECT_EQ(halo->visible, c.evening) << c.competition;
  }
}

// Each competition shows its own trophy: on its button, and on the bracket while it is
// played; a friendly has none.
TEST_F(PlayScreenTest, EachCompetitionShowsItsOwnTrophy) {
  for (int type = 1; type <= 5; ++type) {
    platform::GameObject* b = engine.find("Competition" + std::to_string(type));
    ASSERT_TRUE(b && b->findChild("Trophy")) << type;
    EXPECT_EQ(b->findChild("Trophy")->getComponent<platform::Image>()->picture,
              content::trophyPicture(type));
  }
  platform::GameObject* bracket = engine.find("TeamStatusPanel");
  ASSERT_TRUE(bracket && bracket->findChild("Trophy"));
  bracket->setActive(true);
  const auto* trophy = bracket->findChild("Trophy")->getComponent<platform::Image>();
  for (int type : {3, 1, 0, 5}) {
    TournamentManager::Instance(engine)->currentTournamentType =
        TournamentManager::TournamentType(type);
    engine.step();
    EXPECT_EQ(trophy->color.a, type ? 1 : 0) << type;
    if (type) {
      EXPECT_EQ(trophy->picture, content::trophyPicture(type));
    }
  }
}

// A component that states a need the screen leaves unmet is named with what it lacks.
TEST(Needs, NameTheComponentAndWhatItLacks) {
  struct Needy : platform::Behaviour<Needy> {
    platform::GameObject* target = nullptr;
    void validate(platform::Needs& needs) const override {
      needs.require(target, *this, "a target");
    }
  };
  platform::Engine engine{1};
  engine.beginBuild();
  auto* needy = engine.createObject("Needy")->addComponent<Needy>();
  engine.endBuild();
  EXPECT_EQ(engine.validate(), std::vector<std::string>{"Needy: needs a target"});
  needy->target = needy->gameObject();
  EXPECT_TRUE(engine.validate().empty());
}

// Wiring finds what the builds made, and creation order is update order: a step run out of
// its place, or a part that is not on the screen, stops the build instead of being skipped.
TEST(PlayScreenSteps, AStepOutOfOrderOrAMissingPartIsAProgrammerError) {
  platform::Engine engine{1};
  content::PlayScreen screen{engine};
  screen.root = engine.createObject("PlayScreen");
  screen.canvas = engine.createObject("Canvas");
  EXPECT_DEATH(content::wireEffects(screen), "programmer error.*in their order");
  EXPECT_DEATH(content::buildRun(screen), "programmer error.*in their order");
  EXPECT_DEATH(screen.need<TournamentManager>(), "programmer error.*TournamentManager");
  content::buildCore(screen);
  EXPECT_DEATH(content::buildCore(screen), "programmer error.*in their order");
}

// Every picture the screen names is one that is made, and every one a UI image shows is in
// the renderer's atlas (a picture missing there would draw as a plain square).
TEST_F(PlayScreenTest, EveryPictureItNamesIsMade) {
  const std::vector<std::string> ui = content::uiPictures();
  int images = 0, meshes = 0;
  auto onCanvas = [&](const platform::GameObject* o) {
    while (o->parent()) o = o->parent();
    return o == screen.canvas;
  };
  for (const auto& o : engine.objects()) {
    if (const auto* img = o->getComponent<platform::Image>();
        img && !img->picture.empty() && onCanvas(o.get())) {
      ++images;
      EXPECT_NE(std::find(ui.begin(), ui.end(), img->picture), ui.end())
          << img->picture << " on " << o->name;
    }
    if (const auto* m = o->getComponent<platform::MeshRenderer>();
        m && !m->material.mainTexture.empty()) {
      ++meshes;
      EXPECT_TRUE(content::isKnownPicture(m->material.mainTexture))
          << m->material.mainTexture << " on " << o->name;
    }
  }
  EXPECT_GT(images, 20);
  EXPECT_GT(meshes, 5);
}

// Every declared label binds exactly one button, and no button carries a label that is not
// declared: scripts, keys and the bot find each button by it.
TEST_F(PlayScreenTest, EveryLabelBindsExactlyOneButton) {
  const auto labels = content::bindings::all();
  for (const content::Binding& label : labels) {
    int bound = 0;
    for (const platform::Button* b : engine.ui().buttons()) bound += label.is(b->binding);
    EXPECT_EQ(bound, 1) << label.text();
  }
  for (const platform::Button* b : engine.ui().buttons()) {
    if (b->binding.empty()) continue;  // a popup's margins only swallow presses
    int declared = 0;
    for (const content::Binding& label : labels) declared += label.is(b->binding);
    EXPECT_EQ(declared, 1) << b->binding << " on " << b->gameObject()->name;
  }
}

// Every button a finger presses is at least a thumb wide on its shorter side (9 mm on a
// 6-inch phone: 110 px of the 720x1280 reference) and lies inside the safe area, on the
// reference screen and on a tall phone with a notch and a home bar.
TEST_F(PlayScreenTest, EveryButtonIsThumbSizedInsideTheSafeArea) {
  constexpr float kThumb = 110;
  struct Case {
    const char* screen;
    platform::Vec2 size;
    platform::Insets margins;
  };
  const Case cases[] = {{"the 720x1280 reference", {720, 1280}, {}},
                        {"a 9:19.5 phone with a notch", {720, 1560}, {0, 0, 63, 87}}};
  platform::UiSystem& ui = engine.ui();
  for (const Case& c : cases) {
    ui.setScreen(c.size);
    ui.setSafeArea(c.margins);
    const platform::Rect safe = ui.safeArea();
    int checked = 0;
    for (const platform::Button* b : ui.buttons()) {
      if (b->binding.empty()) continue;  // a popup's margins only swallow presses
      const platform::Rect r = b->gameObject()->getComponent<platform::Widget>()->screenRect();
      EXPECT_GE(std::min(r.w, r.h), kThumb - 0.01f)
          << b->binding << " on " << c.screen << ": " << r.w << "x" << r.h;
      EXPECT_TRUE(r.x >= safe.x - 0.01f && r.y >= safe.y - 0.01f &&
                  r.x + r.w <= safe.x + safe.w + 0.01f && r.y + r.h <= safe.y + safe.h + 0.01f)
          << b->binding << " on " << c.screen << " leaves the safe area at (" << r.x << ", " << r.y
          << ") " << r.w << "x" << r.h;
      ++checked;
    }
    EXPECT_GT(checked, 30) << c.screen;
  }
}

// The typed labels render to the texts scripts tap, and match only their own text.
TEST(BindingText, RendersAndMatchesTheScriptText) {
  using namespace content::bindings;
  struct Case {
    content::Binding binding;
    const char* text;
  };
  for (const Case& c :
       {Case{PausePanel::resumeButtonPressed, "PausePanel.resumeButtonPressed"},
        Case{TournamentManager::startTournament(0), "TournamentManager.startTournament(0)"},
        Case{FrontLevelManager::handleCSpressed(7), "FrontLevelManager.handleCSpressed(7)"}}) {
    EXPECT_EQ(c.binding.text(), c.text);
    EXPECT_TRUE(c.binding.is(c.text));
  }
  for (const char* other : {"PausePanel.resumeButtonPressed(0)", "PausePanel.resumeButtonPresse",
                            "", "PausePanel.resumeButtonPressedX"})
    EXPECT_FALSE(PausePanel::resumeButtonPressed.is(other)) << other;
  for (const char* other :
       {"FrontLevelManager.handleCSpressed", "FrontLevelManager.handleCSpressed(17)",
        "FrontLevelManager.handleCSpressed()", "FrontLevelManager.handleCSpressed(7x)",
        "FrontLevelManager.handleCSpressed(-7)", "FrontLevelManager.handleCSpressed(07)"})
    EXPECT_FALSE(FrontLevelManager::handleCSpressed(7).is(other)) << other;
}

}  // namespace
