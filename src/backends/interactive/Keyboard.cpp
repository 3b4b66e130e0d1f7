#include "backends/interactive/Keyboard.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace interactive {

namespace {

using platform::Button;
using platform::GameObject;

// The UI in draw order (as the renderer draws it), each node with the end of its subtree.
struct DrawOrder {
  struct Node {
    const GameObject* object;
    int subtreeEnd;
  };
  std::vector<Node> nodes;

  void walk(const GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const std::size_t at = nodes.size();
    nodes.push_back({&o, 0});
    std::array<const GameObject*, platform::kMaxUiChildren> kids{};
    const int n = platform::childrenInDrawOrder(o, kids);
    for (int i = 0; i < n; ++i) walk(*kids[std::size_t(i)]);
    nodes[at].subtreeEnd = int(nodes.size());
  }
};

const GameObject* uiRoot(const GameObject* o) {
  while (o->parent()) o = o->parent();
  return o;
}

// A picture drawn above `p` that hides it from a finger's eye.
bool covers(const GameObject& o, platform::Vec2 p) {
  const auto* img = o.getComponent<platform::Image>();
  const auto* w = o.getComponent<platform::Widget>();
  return img && img->enabled && w && img->color.a >= 0.3f && w->screenRect().contains(p);
}

}  // namespace

std::vector<Button*> Keyboard::reachable(platform::Engine& engine) {
  std::vector<Button*> out;
  const auto& buttons = engine.ui().buttons();
  if (buttons.empty()) return out;
  DrawOrder order;
  order.nodes.reserve(512);
  const GameObject* root = nullptr;
  for (Button* b : buttons)
    if (b->gameObject() && b->isActiveAndEnabled()) {
      root = uiRoot(b->gameObject());
      break;
    }
  if (!root) return out;
  order.walk(*root);
  for (std::size_t i = 0; i < order.nodes.size(); ++i) {
    const auto* b = order.nodes[i].object->getComponent<Button>();
    const auto* w = order.nodes[i].object->getComponent<platform::Widget>();
    // Bindingless buttons only swallow presses (a popup's margins): nothing to focus.
    if (!b || !w || b->binding.empty() || !b->interactable || !b->isActiveAndEnabled()) continue;
    const platform::Vec2 c = w->screenRect().center();
    if (!engine.ui().screen().contains(c)) continue;
    if (engine.ui().buttonAt(c) != b) continue;  // another button takes a press there
    bool hidden = false;
    for (std::size_t j = std::size_t(order.nodes[i].subtreeEnd); j < order.nodes.size() && !hidden;
         ++j)
      hidden = covers(*order.nodes[j].object, c);
    if (!hidden) out.push_back(const_cast<Button*>(b));
  }
  std::stable_sort(out.begin(), out.end(), [](const Button* a, const Button* b) {
    const platform::Vec2 ca =
        a->gameObject()->getComponent<platform::Widget>()->screenRect().center();
    const platform::Vec2 cb =
        b->gameObject()->getComponent<platform::Widget>()->screenRect().center();
    // Rows within a few pixels count as one row, read left to right.
    if (std::abs(ca.y - cb.y) > 8) return ca.y > cb.y;
    return ca.x < cb.x;
  });
  return out;
}

void Keyboard::tap(session::Session& d, const Button& b) {
  const platform::Vec2 c = b.gameObject()->getComponent<platform::Widget>()->screenRect().center();
  d.pointer({platform::PointerEvent::Press, c});
  d.pointer({platform::PointerEvent::Release, c});
}

bool Keyboard::tapBinding(session::Session& d, content::Binding binding) {
  for (Button* b : reachable(d.engine()))
    if (binding.is(b->binding)) {
      tap(d, *b);
      return true;
    }
  return false;
}

Button* Keyboard::target(platform::Engine& engine) {
  const std::vector<Button*> all = reachable(engine);
  if (focus_ && std::find(all.begin(), all.end(), focus_) != all.end()) return focus_;
  focus_ = nullptr;
  for (Button* b : all)
    if (b->hasRole(Button::kMain)) return b;
  // No main button: the first one on screen, but never the pause button by surprise.
  for (Button* b : all)
    if (!content::bindings::PausePanel::pauseButtonPressed.is(b->binding)) return b;
  return nullptr;
}

void Keyboard::enter(session::Session& d) {
  visible_ = true;
  if (Button* b = target(d.engine())) tap(d, *b);
  focus_ = nullptr;  // the next screen starts on its own main button
}

bool Keyboard::back(session::Session& d) {
  visible_ = true;
  focus_ = nullptr;
  const std::vector<Button*> all = reachable(d.engine());
  for (Button* b : all)
    if (b->hasRole(Button::kBack)) {
      tap(d, *b);
      return true;
    }
  return false;
}

void Keyboard::moveFocus(session::Session& d, int direction) {
  const std::vector<Button*> all = reachable(d.engine());
  if (all.empty()) return;
  Button* current = visible_ ? target(d.engine()) : nullptr;
  visible_ = true;
  auto it = std::find(all.begin(), all.end(), current);
  if (it == all.end()) {
    focus_ = all.front();
    return;
  }
  const auto n = std::ptrdiff_t(all.size());
  const auto i = ((it - all.begin()) + direction + n) % n;
  focus_ = all[std::size_t(i)];
}

void Keyboard::refresh(platform::Engine& engine) {
  ringValid_ = false;
  if (!visible_) return;
  if (const Button* b = target(engine)) {
    ring_ = b->gameObject()->getComponent<platform::Widget>()->screenRect();
    ringValid_ = true;
  }
}

void Keyboard::focusRing(std::vector<OverlayQuad>& out) const {
  if (!ringValid_) return;
  const platform::Rect r = ring_;
  // A rounded ring round the button, 4 px clear of it and 6 px thick.
  constexpr float kOut = 10;
  out.push_back({{r.x - kOut, r.y - kOut, r.w + 2 * kOut, r.h + 2 * kOut},
                 {1, 0.85f, 0.1f, 1},
                 {},
                 0,
                 "ring"});
}

}  // namespace interactive
