#pragma once
// Shared fixtures of the engine-layer tests: an event recorder and a component that
// records its hooks.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace testing_support {

// Keeps every event as "type a b" with each field rendered as key=value.
struct EventLog : platform::EventListener {
  struct Entry {
    std::string type, a, b;
  };
  std::vector<Entry> events;
  static std::string render(const platform::EventField& f) {
    switch (f.kind) {
      case platform::EventField::Text:
        return std::string(f.key) + "=" + std::string(f.text);
      case platform::EventField::Number: {
        std::string n = std::to_string(f.number);
        n.erase(n.find_last_not_of('0') + 1);
        if (!n.empty() && n.back() == '.') n.pop_back();
        return std::string(f.key) + "=" + n;
      }
      case platform::EventField::Boolean:
        return std::string(f.key) + "=" + (f.boolean ? "true" : "false");
      case platform::EventField::None:
        break;
    }
    return {};
  }
  void onEvent(const platform::Event& e) override {
    events.push_back({std::string(e.type), render(e.a), render(e.b)});
  }
  // Events of one type, as "a b".
  std::vector<std::string> of(const std::string& type) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.type == type) out.push_back(e.b.empty() ? e.a : e.a + " " + e.b);
    return out;
  }
};

// Appends "<name>.<hook>" to a shared journal.
struct Probe : platform::Behaviour<Probe> {
  std::vector<std::string>* journal = nullptr;
  std::string id;
  Probe* peer = nullptr;  // a reference that copies must remap
  int updates = 0;
  float lastDt = -1;
  void note(const char* hook) {
    if (journal) journal->push_back(id + "." + hook);
  }
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void update() override {
    ++updates;
    lastDt = engine().clock().deltaTime();
  }
  void remapReferences(const platform::CloneMap& map) override { peer = map.mapAs(peer); }
};

inline Probe* addProbe(platform::GameObject* o, std::vector<std::string>& journal, std::string id) {
  auto* p = o->addComponent<Probe>();
  p->journal = &journal;
  p->id = std::move(id);
  return p;
}

inline void run(platform::Engine& e, int frames) {
  for (int i = 0; i < frames; ++i) e.step();
}

}  // namespace testing_support
