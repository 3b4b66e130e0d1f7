/*
 * Drives an Animator on a small rig (rig, Arm, Hand) frame by frame and checks which events fire,
 * which state is current and what the tracks do to the objects. makeController builds the
 * animation data, and the fixture binds event names to a Listener that writes down what it hears.
 * The frame counts rest on a step of 1/60 s, so 30 steps are half of the one-second swing. Event
 * times are fractions of a state's length, not seconds.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Check.h"

using namespace platform;

namespace {

struct Listener : Behaviour<Listener> {
  std::vector<std::string> heard;
  // When set, restart() plays swing again from inside the event handler, while the animator is
  // still working through that pass.
  Animator* replayOn = nullptr;
  void hit() { heard.push_back("hit"); }
  void end() { heard.push_back("end"); }
  void restart() {
    heard.push_back("restart");
    if (replayOn) replayOn->play("swing");
  }
};

std::shared_ptr<AnimatorController> makeController() {
  auto c = std::make_shared<AnimatorController>();
  c->params = {
      {AnimParam::Bool, "dive", 0}, {AnimParam::Float, "pace", 1}, {AnimParam::Int, "side", 0}};
  AnimLayer base;
  base.name = "Base";
  base.defaultState = "idle";
  AnimState idle;
  idle.name = "idle";
  idle.loop = true;
  AnimState swing;
  swing.name = "swing";
  swing.length = 1;
  // The events are out of time order, and one name has no binding: crossing 0.7 must do nothing.
  swing.events = {{0.5f, "hit"}, {1.0f, "end"}, {0.7f, "nobodyListens"}};
  // A path starts at the animator's own object. The last flag marks a relative track: Hand starts
  // at y 1, so the key value 2 brings it to 3 and not to 2.
  swing.tracks = {{"Arm", AnimProperty::RotX, {{0, 0}, {1, 60}}, false},
                  {"Arm", AnimProperty::RotZ, {{0, 0}, {1, 10}}, false},
                  {"Arm/Hand", AnimProperty::PosY, {{0, 0}, {1, 2}}, true}};
  AnimState run;
  run.name = "run";
  run.loop = true;
  run.speedParam = "pace";
  run.length = 0.5f;
  // A quarter of a 0.5 s loop, so the hit comes 0.125 s into a loop at pace 1.
  run.events = {{0.25f, "hit"}};
  AnimState diveLeft;
  diveLeft.name = "diveLeft";
  base.states = {idle, swing, run, diveLeft};
  // An empty source name means any state. diveLeft needs both conditions, and with dive and side
  // starting at 0 neither holds. The second transition has no conditions and waits for the end of
  // swing.
  base.transitions = {{"",
                       "diveLeft",
                       {{AnimCondition::IsTrue, "dive", 0}, {AnimCondition::Less, "side", 0}},
                       false},
                      {"swing", "idle", {}, true}};
  c->layers.push_back(base);
  AnimLayer face;
  face.name = "Face";
  // The layer starts without influence, so its scale track, whose empty path means the rig itself,
  // shows only after the weight is raised.
  face.weight = 0;
  face.defaultState = "blink";
  AnimState blink;
  blink.name = "blink";
  blink.loop = true;
  blink.events = {{0.5f, "blinked"}};
  blink.tracks = {{"", AnimProperty::Scale, {{0, 5}, {1, 5}}, false}};
  face.states = {blink};
  c->layers.push_back(face);
  return c;
}

struct AnimatorTest : testing::Test {
  Engine e;
  // The names and nesting have to match the track paths Arm and Arm/Hand. The engine is declared
  // before these members because their initialisers use it.
  GameObject* rig = e.createObject("rig");
  GameObject* arm = e.createObject("Arm", rig);
  GameObject* hand = e.createObject("Hand", arm);
  Listener* listener = rig->addComponent<Listener>();
  Animator* anim = rig->addComponent<Animator>();
  AnimatorTest() {
    hand->localPosition = {0, 1, 0};
    anim->setController(makeController());
    anim->bindEvent("hit", Callback::of(listener, &Listener::hit));
    anim->bindEvent("end", Callback::of(listener, &Listener::end));
  }
};

}  // namespace

TEST_F(AnimatorTest, EventsFireOncePerPassAndTracksMoveChildren) {
  anim->play("swing");
  // 29 steps are about 0.483 s, just short of the hit at 0.5.
  testing_support::run(e, 29);
  EXPECT_TRUE(listener->heard.empty());
  e.step();  // t = 0.5
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"hit"}));
  testing_support::run(e, 30);  // t = 1.0
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"hit", "end"}));
  Vec3 euler = arm->localRotation.toEuler();
  EXPECT_NEAR(euler.x, 60, 0.01f) << "both rotation tracks of one target apply";
  EXPECT_NEAR(euler.z, 10, 0.01f);
  EXPECT_NEAR(hand->localPosition.y, 3, 1e-4f) << "relative track: offset from the entry value";
  testing_support::run(e, 30);
  EXPECT_EQ(anim->currentState(), "idle") << "atEnd transition once the state has played";
  EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(AnimatorTest, LoopingStatesFireEachLoopAndSpeedParamScales) {
  anim->play("run");  // 0.5 s a loop, event at a quarter
  // 60 frames are two loops of 0.5 s, so 2 hits. At pace 2 the same frames hold four loops, which
  // brings the total to 6, and the last 60 frames on unscaled time add 2 more.
  testing_support::run(e, 60);
  EXPECT_EQ(listener->heard.size(), 2u);
  anim->setFloat("pace", 2);
  testing_support::run(e, 60);
  EXPECT_EQ(listener->heard.size(), 6u);
  anim->setFloat("pace", 0);  // speed 0: frozen, never fires
  testing_support::run(e, 120);
  EXPECT_EQ(listener->heard.size(), 6u);
  anim->setFloat("pace", 1);
  e.clock().setTimeScale(0);  // frozen game: scaled animators hold too
  testing_support::run(e, 120);
  EXPECT_EQ(listener->heard.size(), 6u);
  anim->useUnscaledTime = true;
  testing_support::run(e, 60);
  EXPECT_EQ(listener->heard.size(), 8u);
}

TEST_F(AnimatorTest, PlayFromNormalizedTimeSkipsEarlierEventsAndEventsAtTheStartFire) {
  // Starts past the hit at 0.5. Half a second takes the time from 0.6 beyond 1.0, so the end event
  // is the only bound one crossed.
  anim->play("swing", 0, 0.6f);
  testing_support::run(e, 30);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"end"}));
  listener->heard.clear();
  anim->play("swing", 0, 0.5f);  // an event exactly at the entry time fires on the first step
  e.step();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"hit"}));
  anim->play("nope");  // unknown state: ignored
  EXPECT_EQ(anim->currentState(), "swing");
}

TEST_F(AnimatorTest, TransitionsNeedEveryCondition) {
  anim->setBool("dive", true);
  e.step();
  EXPECT_EQ(anim->currentState(), "idle") << "side is not below 0 yet";
  anim->setInteger("side", -1);
  e.step();
  EXPECT_EQ(anim->currentState(), "diveLeft");
  EXPECT_EQ(anim->getInteger("side"), -1);
  EXPECT_TRUE(anim->getBool("dive"));
  e.step();
  EXPECT_EQ(anim->currentState(), "diveLeft")
      << "an any-state transition never re-enters its target";
}

// A parameter or state the controller does not define is a wiring mistake: it stops a test
// or sanitizer build where it is named (set, read, or named by the controller itself); a
// release game logs it and leaves the parameters as they are.
TEST_F(AnimatorTest, AnUndefinedNameIsAProgrammerError) {
  EXPECT_DEATH(anim->setBool("unknown", true), "programmer error.*unknown");
  EXPECT_DEATH(anim->getFloat("unknown"), "programmer error.*unknown");
  // A copy keeps the broken transitions out of the controller the fixture's animator is using.
  // EXPECT_DEATH runs its statement in a child process, so the failing calls leave this animator
  // as it was.
  auto c = std::make_shared<AnimatorController>(*anim->controller);
  c->layers[0].transitions.push_back({"", "idle", {{AnimCondition::IsTrue, "typo", 0}}, false});
  EXPECT_DEATH(anim->setController(c), "programmer error.*typo");
  // Replaces the transition with the typo, so that the missing target state is the only mistake
  // left to report.
  c->layers[0].transitions.back() = {"", "missing", {}, false};
  EXPECT_DEATH(anim->setController(c), "programmer error.*missing");

  platform::setChecksFatal(false);
  anim->setBool("unknown", true);
  EXPECT_FALSE(anim->getBool("unknown"));
  // The switch is a platform function and not part of this engine, so it has to be put back or
  // later tests in the process would run with non-fatal checks.
  platform::setChecksFatal(true);
}

TEST_F(AnimatorTest, WeightZeroLayerKeepsTimeAndEventsButLeavesProperties) {
  anim->bindEvent("blinked", Callback::of(listener, &Listener::hit));
  testing_support::run(e, 30);  // the face layer's blink fires at half a loop
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"hit"}));
  EXPECT_FLOAT_EQ(rig->localScale.x, 1);
  anim->setLayerWeight(1, 1);
  e.step();
  EXPECT_FLOAT_EQ(rig->localScale.x, 5);
  EXPECT_FLOAT_EQ(anim->getLayerWeight(1), 1);
  anim->setLayerWeight(1, 7);
  EXPECT_FLOAT_EQ(anim->getLayerWeight(1), 1) << "clamped to [0, 1]";
}

TEST_F(AnimatorTest, HandlerPlayingAnotherStateEndsThePass) {
  auto c = std::make_shared<AnimatorController>();
  AnimLayer l;
  AnimState s;
  s.name = "swing";
  s.events = {{0.2f, "restart"}, {0.3f, "hit"}};
  l.states = {s};
  c->layers = {l};
  anim->setController(c);
  anim->bindEvent("restart", Callback::of(listener, &Listener::restart));
  listener->replayOn = anim;
  // From 0.1 the advance of 0.5 would reach 0.6 and cross both 0.2 and 0.3. play() inside the
  // first handler sets the time back to 0 and the rest of the pass is dropped: there is no hit,
  // and the remaining 0.4 is not added to the new run.
  anim->play("swing", 0, 0.1f);
  anim->advance(0.5f);  // crosses both, but the first restarts the state
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"restart"}));
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
}

TEST_F(AnimatorTest, CopiesCallTheirOwnListeners) {
  // Switched off so that the original neither moves nor fires during the run; the copy takes over
  // the inactive flag and is activated separately. Half a swing adds 1 to the copied Hand's
  // starting y of 1, giving 2, while the original stays at 1.
  rig->setActive(false);
  GameObject* copy = e.instantiate(*rig);
  auto* copyAnim = copy->getComponent<Animator>();
  auto* copyListener = copy->getComponent<Listener>();
  copy->setActive(true);
  copyAnim->play("swing");
  testing_support::run(e, 30);
  EXPECT_EQ(copyListener->heard, (std::vector<std::string>{"hit"}));
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_NEAR(copy->child(0)->child(0)->localPosition.y, 2, 1e-4f) << "tracks move the copy";
  EXPECT_NEAR(hand->localPosition.y, 1, 1e-4f);
}
