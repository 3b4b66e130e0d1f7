#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace platform;

namespace {

std::vector<std::string> gOrder;

struct Phases : Behaviour<Phases>, DragReceiver {
  void onDrag(Vec2, Vec2) override { gOrder.push_back("input"); }
  void timed() { gOrder.push_back("timed t=" + std::to_string(engine().clock().time() > 0)); }
  void update() override { gOrder.push_back("update"); }
  void animEvent() { gOrder.push_back("animation"); }
  void onTriggerEnter(TriggerVolume&) override { gOrder.push_back("contact"); }
};

}  // namespace

TEST(EngineTest, OneFrameRunsThePhasesInTheFixedOrder) {
  gOrder.clear();
  Engine e;
  GameObject* o = e.createObject("o");
  auto* p = o->addComponent<Phases>();
  e.ui().setDragReceiver(p);
  o->addComponent<TriggerVolume>();
  e.createObject("other")->addComponent<TriggerVolume>();
  auto ctrl = std::make_shared<AnimatorController>();
  AnimLayer layer;
  AnimState s;
  s.name = "s";
  s.loop = true;
  s.events = {{0.0f, "ev"}};
  layer.states = {s};
  ctrl->layers = {layer};
  auto* anim = o->addComponent<Animator>();
  anim->setController(ctrl);
  anim->bindEvent("ev", Callback::of(p, &Phases::animEvent));
  p->invoke("timed", 0.0f, &Phases::timed);
  startRoutine(p, "r", [n = 0]() mutable -> Wait {
    if (n++ > 0) gOrder.push_back("routine");
    return n > 1 ? Wait::done() : Wait::nextFrame();
  });
  e.ui().queue({PointerEvent::Press, {10, 10}});
  e.ui().queue({PointerEvent::Move, {20, 10}});
  e.step();
  EXPECT_EQ(gOrder, (std::vector<std::string>{"input", "timed t=1", "routine", "update",
                                              "animation", "contact"}));
  EXPECT_EQ(e.frame(), 1u);
}

TEST(EngineTest, EventsReachTheSinkAndWarningsNeedNoSink) {
  Engine e;
  e.log().warning("no sink: printed on stderr, not lost");
  testing_support::EventLog log;
  e.setEventSink(&log);
  e.emit("mode", EventField::str("value", "Run"));
  e.emit("panel", EventField::str("name", "pausePanel"), EventField::flag("active", true));
  EXPECT_EQ(log.of("mode"), (std::vector<std::string>{"value=Run"}));
  EXPECT_EQ(log.of("panel"), (std::vector<std::string>{"name=pausePanel active=true"}));
}
