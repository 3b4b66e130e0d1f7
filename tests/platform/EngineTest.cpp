/*
 * Pins down the order of work in one engine frame and the delivery of events to listeners. In the
 * frame test, hooks for input, timers, routines, update, animation and contacts append to one
 * shared list, which is compared after a single step. The listener tests emit events and compare
 * what was heard, covering repeated subscription, the limit of kMaxListeners and the order after a
 * place is freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "TestSupport.h"

using namespace platform;

namespace {

std::vector<std::string> gOrder;

struct Phases : Behaviour<Phases>, DragReceiver {
  void onDrag(Vec2, Vec2) override { gOrder.push_back("input"); }
  // Writes t=1 if the clock has already moved, which shows that time advances before timers run,
  // even in the first frame.
  void timed() { gOrder.push_back("timed t=" + std::to_string(engine().clock().time() > 0)); }
  void update() override { gOrder.push_back("update"); }
  void animEvent() { gOrder.push_back("animation"); }
  void onTriggerEnter(TriggerVolume&) override { gOrder.push_back("contact"); }
};

}  // namespace

TEST(EngineTest, OneFrameRunsThePhasesInTheFixedOrder) {
  // The list is global, so entries from an earlier run have to go.
  gOrder.clear();
  Engine e;
  GameObject* o = e.createObject("o");
  auto* p = o->addComponent<Phases>();
  e.ui().setDragReceiver(p);
  o->addComponent<TriggerVolume>();
  // Both volumes sit at the origin, so they overlap in the first contact pass.
  e.createObject("other")->addComponent<TriggerVolume>();
  auto ctrl = std::make_shared<AnimatorController>();
  AnimLayer layer;
  AnimState s;
  s.name = "s";
  s.loop = true;
  // An event at time 0 fires in the first step, the only one this test takes.
  s.events = {{0.0f, "ev"}};
  layer.states = {s};
  ctrl->layers = {layer};
  auto* anim = o->addComponent<Animator>();
  anim->setController(ctrl);
  anim->bindEvent("ev", Callback::of(p, &Phases::animEvent));
  p->invoke("timed", 0.0f, &Phases::timed);
  startRoutine(p, "r", [n = 0]() mutable -> Wait {
    // The first call only asks for the next frame; the entry comes from the resumed call, which
    // then ends the routine.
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

TEST(EngineTest, EventsReachTheListenerAndWarningsNeedNoListener) {
  Engine e;
  e.log().warning("no listener: printed on stderr, not lost");
  testing_support::EventLog log;
  e.subscribe(&log);
  e.emit("mode", EventField::str("value", "Run"));
  e.emit("panel", EventField::str("name", "pausePanel"), EventField::flag("active", true));
  EXPECT_EQ(log.of("mode"), (std::vector<std::string>{"value=Run"}));
  EXPECT_EQ(log.of("panel"), (std::vector<std::string>{"name=pausePanel active=true"}));
}

TEST(EngineTest, EveryListenerHearsEachEventOnceInTheOrderItSubscribed) {
  struct Named : EventListener {
    std::string name;
    std::vector<std::string>* heard = nullptr;
    void onEvent(const Event& ev) override { heard->push_back(name + ":" + std::string(ev.type)); }
  };
  Engine e;
  std::vector<std::string> heard;
  // One more listener than there is room for.
  std::array<Named, Engine::kMaxListeners + 1> all;
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i].name = std::to_string(i), all[i].heard = &heard;
  EXPECT_TRUE(e.subscribe(&all[0]));
  EXPECT_TRUE(e.subscribe(&all[1]));
  EXPECT_TRUE(e.subscribe(&all[0])) << "a second subscription is the same one";
  e.emit("mode");
  EXPECT_EQ(heard, (std::vector<std::string>{"0:mode", "1:mode"}));

  heard.clear();
  e.unsubscribe(&all[0]);
  e.unsubscribe(&all[0]);  // no longer there: nothing happens
  e.emit("flash");
  EXPECT_EQ(heard, (std::vector<std::string>{"1:flash"}));

  // all[1] is still subscribed, so adding 2 to kMaxListeners brings the number to exactly
  // kMaxListeners.
  for (std::size_t i = 2; i < Engine::kMaxListeners + 1; ++i) EXPECT_TRUE(e.subscribe(&all[i]));
  EXPECT_FALSE(e.subscribe(&all[0])) << "the room is full";
  e.unsubscribe(&all[5]);
  // It joins at the end and not in the gap left by all[5], so 0 is the last to hear the next
  // event.
  EXPECT_TRUE(e.subscribe(&all[0])) << "a freed place can be taken again";
  heard.clear();
  e.emit("ad");
  EXPECT_EQ(heard.front(), "1:ad");
  EXPECT_EQ(heard.back(), "0:ad");
  EXPECT_EQ(heard.size(), Engine::kMaxListeners);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "5:ad"), 0);
  // The listeners are destroyed before the engine, which is declared earlier, so the engine should
  // hold none of them by then. all[5] is already out, and removing it again does nothing.
  for (auto& l : all) e.unsubscribe(&l);
  EXPECT_FALSE(e.hasListeners());
}
