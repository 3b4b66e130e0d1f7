#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"

using namespace platform;

namespace {

struct Target : Behaviour<Target> {
  std::vector<std::string> clicks;
  void ok() { clicks.push_back("ok"); }
  void pick(int n) { clicks.push_back("pick" + std::to_string(n)); }
};

// Writes a drag as "press->current" and an end as the release position alone. Coordinates are cut
// to whole numbers, so the expected texts hold no fractions.
struct Surface : DragReceiver {
  std::vector<std::string> seen;
  void onDrag(Vec2 c, Vec2 p) override {
    seen.push_back("drag " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "->" +
                   std::to_string(int(c.x)) + "," + std::to_string(int(c.y)));
  }
  void onDragEnd(Vec2 c, Vec2) override {
    seen.push_back("end " + std::to_string(int(c.x)) + "," + std::to_string(int(c.y)));
  }
};

// The member order matters: canvas is created from e, and target from canvas, while the fixture is
// being built.
struct UiTest : testing::Test {
  Engine e;
  Surface surface;
  GameObject* canvas = e.createObject("Canvas");
  Target* target = canvas->addComponent<Target>();
  UiTest() {
    canvas->addComponent<Widget>()->rect = {0, 0, kReferenceWidth, kReferenceHeight};
    e.ui().setDragReceiver(&surface);
  }
  GameObject* panel(GameObject* parent, const char* name, Rect r, int order = 0) {
    GameObject* o = e.createObject(name, parent);
    auto* w = o->addComponent<Widget>();
    w->rect = r;
    w->order = order;
    return o;
  }
  // The binding is named "Target.ok." plus the object's name, which is the key that findTappable
  // and findActive are given.
  Button* button(GameObject* parent, const char* name, Rect r, int order = 0) {
    auto* b = panel(parent, name, r, order)->addComponent<Button>();
    b->bind(target, &Target::ok, std::string("Target.ok.") + name);
    return b;
  }
  void tap(Vec2 p) {
    e.ui().queue({PointerEvent::Press, p});
    e.ui().queue({PointerEvent::Release, p});
    e.step();
  }
};

}  // namespace

TEST_F(UiTest, PressOnButtonClicksAndNeverReachesTheSurface) {
  button(canvas, "play", {100, 100, 200, 80});
  tap({150, 120});
  EXPECT_EQ(target->clicks, (std::vector<std::string>{"ok"}));
  EXPECT_TRUE(surface.seen.empty());
}

TEST_F(UiTest, OtherPressesDragTheSurfaceWithPressAndCurrentPositions) {
  Button* b = button(canvas, "play", {100, 100, 200, 80});
  e.ui().queue({PointerEvent::Press, {360, 500}});
  e.ui().queue({PointerEvent::Move, {380, 500}});
  e.step();
  e.ui().queue({PointerEvent::Move, {400, 500}});
  e.ui().queue({PointerEvent::Release, {150, 120}});  // ends over a button: still a drag
  e.step();
  EXPECT_EQ(surface.seen, (std::vector<std::string>{"drag 360,500->380,500",
                                                    "drag 360,500->400,500", "end 150,120"}));
  EXPECT_TRUE(target->clicks.empty());
  // Inactive or non-interactable buttons do not take presses.
  b->interactable = false;
  tap({150, 120});
  b->interactable = true;
  b->gameObject()->setActive(false);
  tap({150, 120});
  EXPECT_TRUE(target->clicks.empty());
  // Three entries came from the drag. Each of the two taps passed the unavailable button and
  // reached the surface, adding one "end" but no "drag", since the pointer never moved.
  EXPECT_EQ(surface.seen.size(), 5u);
}

// Moves inside the dead zone around the press point are not reported; once one has left
// it, every later move is, also one back on the press point. Each drag gets its own serial.
TEST_F(UiTest, DragsCountOnceTheyLeaveTheDeadZone) {
  // The other tests keep the default zone, where even the 1 px moves in OddInputIsDropped are
  // reported.
  e.ui().dragDeadZone = 16;
  const std::uint32_t before = e.ui().dragSerial();
  e.ui().queue({PointerEvent::Press, {360, 500}});
  e.ui().queue({PointerEvent::Move, {363, 500}});  // the landing wobble
  e.ui().queue({PointerEvent::Move, {350, 511}});  // 14.9 px: still inside
  // The limit itself counts as outside: a distance of exactly 16 is reported, and the move back to
  // distance 0 after it as well.
  e.ui().queue({PointerEvent::Move, {344, 500}});  // 16 px: counts
  e.ui().queue({PointerEvent::Move, {360, 500}});  // back on the press point
  e.ui().queue({PointerEvent::Release, {360, 500}});
  e.step();
  EXPECT_EQ(surface.seen, (std::vector<std::string>{"drag 360,500->344,500",
                                                    "drag 360,500->360,500", "end 360,500"}));
  const std::uint32_t first = e.ui().dragSerial();
  EXPECT_NE(first, before);
  // A new drag starts inside the zone again; a press on a button is not a drag.
  surface.seen.clear();
  e.ui().queue({PointerEvent::Press, {360, 500}});
  e.ui().queue({PointerEvent::Move, {370, 500}});
  e.ui().queue({PointerEvent::Release, {370, 500}});
  e.step();
  // The 10 px move stayed inside the zone, so it is not reported, but the release still ends the
  // drag.
  EXPECT_EQ(surface.seen, (std::vector<std::string>{"end 370,500"}));
  EXPECT_NE(e.ui().dragSerial(), first);
  const std::uint32_t second = e.ui().dragSerial();
  button(canvas, "play", {100, 100, 200, 80});
  tap({150, 120});
  EXPECT_EQ(e.ui().dragSerial(), second);
}

// A drag is not a tap: a press on a button that leaves the dead zone loses its click, even
// back over the button, and goes on as a swipe on the surface unless it began over a press
// blocker (a modal popup's unbound button).
TEST_F(UiTest, PressOnAButtonThatDragsIsASwipeNotAClick) {
  e.ui().dragDeadZone = 16;
  button(canvas, "play", {100, 100, 200, 80});
  e.ui().queue({PointerEvent::Press, {150, 120}});
  e.ui().queue({PointerEvent::Move, {160, 120}});  // inside the zone: still a press
  e.ui().queue({PointerEvent::Release, {160, 120}});
  e.step();
  EXPECT_EQ(target->clicks, (std::vector<std::string>{"ok"}));
  target->clicks.clear();
  const std::uint32_t serial = e.ui().dragSerial();
  e.ui().queue({PointerEvent::Press, {150, 120}});
  e.ui().queue({PointerEvent::Move, {230, 120}});
  e.ui().queue({PointerEvent::Move, {155, 120}});  // back over the button
  e.ui().queue({PointerEvent::Release, {155, 120}});
  e.step();
  EXPECT_TRUE(target->clicks.empty());
  EXPECT_EQ(surface.seen, (std::vector<std::string>{"drag 150,120->230,120",
                                                    "drag 150,120->155,120", "end 155,120"}));
  EXPECT_NE(e.ui().dragSerial(), serial) << "a swipe of its own";
  // Over a modal popup the drag goes nowhere.
  surface.seen.clear();
  GameObject* popup = panel(canvas, "popup", {0, 0, 720, 1280}, 5);
  panel(popup, "blocker", {0, 0, 720, 1280})->addComponent<Button>();
  button(popup, "defend", {100, 400, 200, 80});
  e.ui().queue({PointerEvent::Press, {195, 427}});
  e.ui().queue({PointerEvent::Move, {275, 427}});
  e.ui().queue({PointerEvent::Release, {275, 427}});
  e.step();
  EXPECT_TRUE(target->clicks.empty());
  EXPECT_TRUE(surface.seen.empty());
}

// The system taking the pointer away lets go of it: no click, no end of a swipe, and the
// next press starts afresh.
TEST_F(UiTest, CancelLetsGoWithoutClickingOrEndingASwipe) {
  button(canvas, "play", {100, 100, 200, 80});
  e.ui().queue({PointerEvent::Press, {150, 120}});
  e.ui().queue({PointerEvent::Cancel, {150, 120}});
  e.ui().queue({PointerEvent::Release, {150, 120}});  // a stray release after it: dropped
  e.ui().queue({PointerEvent::Press, {360, 500}});
  e.ui().queue({PointerEvent::Move, {400, 500}});
  e.ui().queue({PointerEvent::Cancel, {400, 500}});
  e.step();
  EXPECT_TRUE(target->clicks.empty());
  EXPECT_EQ(surface.seen, (std::vector<std::string>{"drag 360,500->400,500"}));
  EXPECT_FALSE(e.ui().dragging());
  tap({150, 120});
  EXPECT_EQ(target->clicks, (std::vector<std::string>{"ok"}));
}

// A panel that rises on its own takes no press for its first 0.3 s of real frames (also
// while game time is frozen) and fades in over them; what lies behind it is not pressed.
TEST_F(UiTest, AFreshPanelTakesNoPressWhileItFadesIn) {
  Button* behind = button(canvas, "pause", {100, 100, 200, 80});
  GameObject* popup = panel(canvas, "popup", {0, 0, 720, 1280}, 5);
  auto* fade = popup->addComponent<PanelFadeIn>();
  popup->setActive(false);
  Button* defend = button(popup, "defend", {100, 100, 200, 80});
  e.clock().setTimeScale(0);
  e.step();
  popup->setActive(true);
  EXPECT_FLOAT_EQ(fade->shown(), 0);
  EXPECT_FALSE(UiSystem::armed(*defend));
  EXPECT_TRUE(UiSystem::armed(*behind));
  tap({150, 120});  // a frame after it rose
  for (int i = 0; i < 15; ++i) e.step();
  EXPECT_GT(fade->shown(), 0.5f);
  EXPECT_LT(fade->shown(), 1);
  tap({150, 120});  // 17 frames: not yet
  EXPECT_TRUE(target->clicks.empty());
  EXPECT_TRUE(surface.seen.empty());
  tap({150, 120});  // 18 frames = 0.3 s
  EXPECT_TRUE(UiSystem::armed(*defend));
  EXPECT_EQ(target->clicks, (std::vector<std::string>{"ok"}));
  // Shown again, it fades in again.
  popup->setActive(false);
  popup->setActive(true);
  EXPECT_FALSE(UiSystem::armed(*defend));
}

TEST_F(UiTest, TopmostButtonWinsBySiblingOrderThenHierarchy) {
  GameObject* menu = panel(canvas, "menu", {0, 0, 720, 1280}, 10);
  GameObject* popup = panel(canvas, "popup", {100, 100, 400, 400}, 20);
  Button* below = button(menu, "below", {100, 100, 200, 200});
  // Rects are relative to the parent: {0,0} in the popup at {100,100} is {100,100} on screen, so
  // both buttons cover 100 to 300 and {150,150} hits both.
  Button* above = button(popup, "above", {0, 0, 200, 200});  // same place on screen
  EXPECT_EQ(e.ui().buttonAt({150, 150}), above);
  popup->getComponent<Widget>()->order = 0;  // now drawn first: the menu covers it
  EXPECT_EQ(e.ui().buttonAt({150, 150}), below);
  popup->getComponent<Widget>()->order = 10;  // same order: later sibling on top
  EXPECT_EQ(e.ui().buttonAt({150, 150}), above);
  // Being covered does not matter to a search by name: "above" lies over this button and it is
  // still found. Being non-interactable does matter to findTappable, but not to findActive.
  EXPECT_EQ(e.ui().findTappable("Target.ok.below"), below);
  below->interactable = false;
  EXPECT_EQ(e.ui().findTappable("Target.ok.below"), nullptr);
  EXPECT_EQ(e.ui().findActive("Target.ok.below"), below);
  Rect r = above->gameObject()->getComponent<Widget>()->screenRect();
  EXPECT_FLOAT_EQ(r.x, 100);
  EXPECT_FLOAT_EQ(r.y, 100);
}

TEST_F(UiTest, OddInputIsDropped) {
  button(canvas, "play", {100, 100, 200, 80});
  e.ui().queue({PointerEvent::Move, {10, 10}});  // no press yet
  e.ui().queue({PointerEvent::Release, {10, 10}});
  e.ui().queue({PointerEvent::Press, {NAN, 10}});
  e.ui().queue({PointerEvent::Press, {INFINITY, 10}});
  // A finite position is dropped too when it is absurdly far out.
  e.ui().queue({PointerEvent::Press, {1e30f, 10}});
  e.step();
  EXPECT_TRUE(surface.seen.empty());
  EXPECT_FALSE(e.ui().dragging());
  // A flood is bounded; what fits is still routed.
  e.ui().queue({PointerEvent::Press, {360, 500}});
  for (int i = 0; i < 10000; ++i) e.ui().queue({PointerEvent::Move, {360, 501}});
  e.step();
  // Of the 10001 events queued, 256 are kept: the press, which reports nothing by itself, and 255
  // moves with one "drag" each.
  EXPECT_EQ(surface.seen.size(), 255u);
  // The flood held no release, so the first drag is still on. This press is ignored although it
  // lands on the button, and the release then ends the running drag.
  e.ui().queue({PointerEvent::Press, {150, 120}});  // a second finger while dragging
  e.ui().queue({PointerEvent::Release, {150, 120}});
  e.step();
  EXPECT_TRUE(target->clicks.empty());
  EXPECT_EQ(surface.seen.back(), "end 150,120");
}

TEST_F(UiTest, IntBindingsAndCopiesClickTheirOwnTarget) {
  auto* b = panel(canvas, "stage", {0, 0, 100, 100})->addComponent<Button>();
  b->bind(target, &Target::pick, 3, "Target.pick(3)");
  b->click();
  EXPECT_EQ(target->clicks, (std::vector<std::string>{"pick3"}));
  // Cleared before copying, so that the click above can appear neither in the original's list nor
  // in the copy's.
  target->clicks.clear();
  GameObject* copy = e.instantiate(*canvas);
  auto* copyTarget = copy->getComponent<Target>();
  // The copied button keeps its argument 3 but must call the Target on the copied canvas, not the
  // one it was bound to.
  copy->child(0)->getComponent<Button>()->click();
  EXPECT_EQ(copyTarget->clicks, (std::vector<std::string>{"pick3"}));
  EXPECT_TRUE(target->clicks.empty());
}
