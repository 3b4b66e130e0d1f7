// One frame of a synthetic scene shaped like the play screen's busiest moment: 300 objects,
// 60 trigger volumes that keep meeting, 40 repeating timed calls, 20 animation controllers
// with tracks and events, a few routines. A counting allocator checks that steady frames
// touch the heap not at all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "platform/Engine.h"
#include "support/CountingAllocator.h"

using namespace platform;

namespace {

// Runs up and down the pitch so volumes keep entering and leaving each other.
struct Mover : Behaviour<Mover> {
  // Each instance gets its own speed and phase from Scene, so the figures stay out of step with
  // each other.
  float speed = 1, phase = 0;
  int contacts = 0;
  void update() override {
    float t = engine().clock().time() * speed + phase;
    // Keeps only the fractional part of t, so z climbs from -10 towards 10 and then jumps back: t
    // = 2.75 gives 20 * 0.75 - 10 = 5. The cast truncates, which equals the floor only while t is
    // not negative.
    gameObject()->localPosition.z = 20.0f * (t - static_cast<float>(static_cast<int>(t))) - 10.0f;
  }
  void onTriggerEnter(TriggerVolume&) override { ++contacts; }
};

struct Ticker : Behaviour<Ticker> {
  int ticks = 0;
  void tick() { ++ticks; }
  void awake() override {
    // The period is picked from the value ticks holds when this runs, from 0.05 to 0.11 s, so the
    // calls don't all fall due together: 10 % 7 = 3 gives 0.08 s.
    invokeRepeating("tick", 0.1f, 0.05f + 0.01f * (ticks % 7), &Ticker::tick);
  }
};

struct Stepper : Behaviour<Stepper> {
  int steps = 0;
  void onEvent() { ++steps; }
};

// One controller is built per Scene and shared by its animators, hence the pointer to const.
std::shared_ptr<const AnimatorController> controller() {
  auto c = std::make_shared<AnimatorController>();
  c->params = {{AnimParam::Float, "pace", 1}, {AnimParam::Bool, "fall", 0}};
  AnimLayer l;
  l.defaultState = "run";
  AnimState run;
  run.name = "run";
  run.loop = true;
  run.length = 0.6f;
  run.speedParam = "pace";
  // Track names match the child objects Scene creates. Each track ends on the value it starts
  // with, so the loop has no jump.
  run.tracks = {{"ArmL", AnimProperty::RotX, {{0, -30}, {0.5f, 30}, {1, -30}}, false},
                {"ArmR", AnimProperty::RotX, {{0, 30}, {0.5f, -30}, {1, 30}}, false},
                {"LegL", AnimProperty::PosY, {{0, 0}, {0.5f, 0.1f}, {1, 0}}, true},
                {"LegR", AnimProperty::Scale, {{0, 1}, {0.5f, 1.1f}, {1, 1}}, false}};
  run.events = {{0.25f, "step"}, {0.75f, "step"}};
  AnimState fall;
  fall.name = "fall";
  l.states = {run, fall};
  // The bench never sets "fall", which starts at 0, so this condition does not come true during
  // the measurement.
  l.transitions = {{"", "fall", {{AnimCondition::IsTrue, "fall", 0}}, false},
                   {"fall", "run", {}, true}};
  c->layers = {l};
  return c;
}

struct Scene {
  Engine engine{7};
  Scene() {
    engine.beginBuild();
    auto ctrl = controller();
    int volumes = 0, animators = 0, tickers = 0;
    for (int i = 0; i < 60; ++i) {  // 60 figures of 5 objects: 300 objects
      GameObject* root = engine.createObject("figure");
      // Three columns at x = 0, 1.5 and 3, so figures in one column run through each other along
      // z.
      root->localPosition = {static_cast<float>(i % 3) * 1.5f, 0, 0};
      for (const char* part : {"ArmL", "ArmR", "LegL", "LegR"}) engine.createObject(part, root);
      auto* m = root->addComponent<Mover>();
      m->speed = 0.2f + 0.01f * static_cast<float>(i);
      m->phase = 0.37f * static_cast<float>(i);
      if (volumes++ < 60) {
        auto* v = root->addComponent<TriggerVolume>();
        v->shape = i % 2 ? TriggerVolume::Shape::Sphere : TriggerVolume::Shape::Box;
      }
      // Every third figure qualifies: i = 0, 3, ... 57 gives exactly 20. The ticker test below
      // accepts the other 40 of 60 in the same way, so changing the figure count or a modulus
      // changes the load.
      if (animators < 20 && i % 3 == 0) {
        ++animators;
        auto* s = root->addComponent<Stepper>();
        auto* a = root->addComponent<Animator>();
        a->setController(ctrl);
        a->bindEvent("step", Callback::of(s, &Stepper::onEvent));
      }
      if (tickers < 40 && i % 3 != 2) {
        ++tickers;
        root->addComponent<Ticker>()->ticks = i;
      }
    }
    engine.endBuild();
  }
  void routines() {
    for (int i = 0; i < 8; ++i) {
      // A figure is a root followed by its four parts, so a stride of 5 lands on roots. The parts
      // are given no components here, and index 0 on one of them would be out of range.
      Component* owner = engine.objects()[static_cast<std::size_t>(i) * 5]->components()[0];
      startRoutine(owner, "blink", [n = 0]() mutable -> Wait {
        // n lives in the closure between calls: odd calls wait 0.25 s, even ones a single frame.
        return ++n % 2 ? Wait::forSeconds(0.25f) : Wait::nextFrame();
      });
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  Scene scene;
  scene.routines();
  for (int i = 0; i < 60; ++i) scene.engine.step();  // warm-up: first frames may reserve
  long frames = 0;
  long allocations = 0;
  {
    // Opened after the build and warm-up, so their allocations stay out of the count.
    counting::Window w;
    for (auto _ : state) {
      scene.engine.step();
      ++frames;
    }
    allocations = w.count();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// A minute of play in one go: the steady state also holds over long sessions.
void BM_EngineMinute(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene;
    scene.routines();
    for (int i = 0; i < 60; ++i) scene.engine.step();
    counting::Window w;
    state.ResumeTiming();
    for (int i = 0; i < 3600; ++i) scene.engine.step();
    // Assigned rather than summed, so the report shows the last iteration's count.
    state.counters["allocs_per_minute"] = static_cast<double>(w.count());
  }
}
BENCHMARK(BM_EngineMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

// The figures the goals are stated in, on one line: frame time and allocations.
void summary() {
  Scene scene;
  scene.routines();
  for (int i = 0; i < 60; ++i) scene.engine.step();
  const int frames = 6000;
  // Measured by hand with a fresh scene, so these figures don't depend on which benchmarks ran.
  counting::Window w;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) scene.engine.step();
  auto t1 = std::chrono::steady_clock::now();
  const long allocations = w.count();
  double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
  std::printf(
      "engine frame: %.2f us (goal < 50 us); heap allocations per steady frame: %.3f (goal 0)\n",
      us, static_cast<double>(allocations) / frames);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows from argv, so whatever is left is unknown and ends the
  // run before anything is measured.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  summary();
  return 0;
}
