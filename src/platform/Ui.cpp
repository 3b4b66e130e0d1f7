#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

namespace {
constexpr std::size_t kMaxQueued = 256;      // per frame; the rest is dropped
constexpr float kMaxCoordinate = 100000.0f;  // far beyond any screen: garbage input

const Widget* nearestWidget(const GameObject* o) {
  for (; o; o = o->parent())
    if (auto* w = o->getComponent<Widget>()) return w;
  return nullptr;
}

// Draw order: depth first in hierarchy order, siblings sorted by Widget::order (stable).
// True when a is drawn after (on top of) b.
bool drawnAfter(const GameObject* a, const GameObject* b) {
  constexpr int kDepth = 64;
  const GameObject* pa[kDepth];
  const GameObject* pb[kDepth];
  int na = 0, nb = 0;
  for (const GameObject* o = a; o && na < kDepth; o = o->parent()) pa[na++] = o;
  for (const GameObject* o = b; o && nb < kDepth; o = o->parent()) pb[nb++] = o;
  // Walk down from the roots while the paths agree.
  int ia = na - 1, ib = nb - 1;
  while (ia >= 0 && ib >= 0 && pa[ia] == pb[ib]) --ia, --ib;
  if (ia < 0) return false;  // a is b or an ancestor of b: b draws later
  if (ib < 0) return true;   // a is a descendant of b
  const GameObject* x = pa[ia];
  const GameObject* y = pb[ib];
  auto orderOf = [](const GameObject* o) {
    auto* w = o->getComponent<Widget>();
    return w ? w->order : 0;
  };
  int ox = orderOf(x), oy = orderOf(y);
  if (ox != oy) return ox > oy;
  return x->siblingIndex() > y->siblingIndex();
}

bool takesPress(const Button* b) {
  return b->interactable && b->isActiveAndEnabled() && b->gameObject()->getComponent<Widget>();
}

// A widget as placed on the screen: its rect, the part its children lay out in and the size
// they were laid out for.
struct Placed {
  Rect rect, inner;
  Vec2 laidOutFor;
};

Placed screenPlacement(const UiSystem& ui) {
  return {ui.screen(), ui.safeArea(), {kReferenceWidth, kReferenceHeight}};
}

Placed place(const Widget& w) {
  const GameObject* o = w.gameObject();
  if (!o) return {w.rect, w.rect, {w.rect.w, w.rect.h}};
  if (w.coversScreen) return screenPlacement(o->engine().ui());
  const Widget* p = nearestWidget(o->parent());
  const Placed parent = p ? place(*p) : screenPlacement(o->engine().ui());
  const Rect& in = parent.inner;
  // Laid out at the parent's own size, nothing moves: the reference screen stays as it is.
  const float dw = in.w - parent.laidOutFor.x, dh = in.h - parent.laidOutFor.y;
  const Anchor& a = w.anchor;
  const Rect r{in.x + w.rect.x + a.minX * dw, in.y + w.rect.y + a.minY * dh,
               w.rect.w + (a.maxX - a.minX) * dw, w.rect.h + (a.maxY - a.minY) * dh};
  return {r, r, {w.rect.w, w.rect.h}};
}

float margin(float v) {
  return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}
}  // namespace

int childrenInDrawOrder(const GameObject& o, std::array<const GameObject*, kMaxUiChildren>& out) {
  const int n = std::min(o.childCount(), kMaxUiChildren);
  for (int i = 0; i < n; ++i) out[std::size_t(i)] = o.child(i);
  auto orderOf = [](const GameObject* g) {
    const auto* w = g->getComponent<Widget>();
    return w ? w->order : 0;
  };
  std::stable_sort(out.begin(), out.begin() + n,
                   [&](auto* a, auto* b) { return orderOf(a) < orderOf(b); });
  return n;
}

Rect Widget::screenRect() const {
  return place(*this).rect;
}

void UiSystem::setScreen(Vec2 size) {
  auto atLeast = [](float v, float min) { return std::isfinite(v) ? std::max(v, min) : min; };
  screen_ = {atLeast(size.x, kReferenceWidth), atLeast(size.y, kReferenceHeight)};
}

void UiSystem::setSafeArea(Insets m) {
  safe_ = {margin(m.left), margin(m.right), margin(m.bottom), margin(m.top)};
}

Rect UiSystem::safeArea() const {
  // Capped when read, so a screen that shrinks later still keeps half of it safe.
  const float l = std::min(safe_.left, screen_.x / 4), r = std::min(safe_.right, screen_.x / 4);
  const float b = std::min(safe_.bottom, screen_.y / 4), t = std::min(safe_.top, screen_.y / 4);
  return {l, b, screen_.x - l - r, screen_.y - b - t};
}

void PanelFadeIn::onEnable() {
  shownAtFrame_ = engine().frame();
}

void PanelFadeIn::holdFor(float s) {
  const float frames = std::isfinite(s) ? std::clamp(s, 0.0f, 10.0f) * 60 : 0;
  heldUntilFrame_ = engine().frame() + std::uint64_t(std::lround(frames));
}

float PanelFadeIn::shown() const {
  // Real frames, not game time: the game is often frozen (time scale 0) when a popup rises.
  if (!gameObject()) return 1;
  const std::uint64_t now = engine().frame(), from = std::max(shownAtFrame_, heldUntilFrame_);
  if (now < from) return 0;
  if (seconds <= 0) return 1;
  return std::clamp(float(now - from) / 60.0f / seconds, 0.0f, 1.0f);
}

bool UiSystem::armed(const Button& b) {
  for (const GameObject* o = b.gameObject(); o; o = o->parent())
    if (const auto* f = o->getComponent<PanelFadeIn>(); f && f->enabled && !f->armed())
      return false;
  return true;
}

void Button::click() const {
  if (onClick)
    onClick();
  else if (onClickInt)
    onClickInt(clickArgument);
}

void Button::remapReferences(const CloneMap& map) {
  onClick = map.map(onClick);
  onClickInt = map.map(onClickInt);
}

UiSystem::UiSystem() {
  buttons_.reserve(512);
  queue_.reserve(kMaxQueued);
}

void UiSystem::add(Button* b) {
  if (std::find(buttons_.begin(), buttons_.end(), b) == buttons_.end()) buttons_.push_back(b);
}

void UiSystem::remove(Button* b) {
  auto it = std::find(buttons_.begin(), buttons_.end(), b);
  if (it != buttons_.end()) buttons_.erase(it);
  if (pressedButton_ == b) pressedButton_ = nullptr;
}

Button* UiSystem::buttonAt(Vec2 p) const {
  Button* top = nullptr;
  for (Button* b : buttons_) {
    if (!takesPress(b)) continue;
    if (!b->gameObject()->getComponent<Widget>()->screenRect().contains(p)) continue;
    if (!top || drawnAfter(b->gameObject(), top->gameObject())) top = b;
  }
  return top;
}

namespace {
Button* findBound(const std::vector<Button*>& buttons, std::string_view binding,
                  bool needInteractable) {
  Button* top = nullptr;
  for (Button* b : buttons) {
    if (b->binding != binding || !b->isActiveAndEnabled()) continue;
    if (needInteractable && !b->interactable) continue;
    if (!top || drawnAfter(b->gameObject(), top->gameObject())) top = b;
  }
  return top;
}
}  // namespace

Button* UiSystem::findTappable(std::string_view binding) const {
  return findBound(buttons_, binding, true);
}

Button* UiSystem::findActive(std::string_view binding) const {
  return findBound(buttons_, binding, false);
}

void UiSystem::queue(PointerEvent e) {
  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return;
  if (std::fabs(e.position.x) > kMaxCoordinate || std::fabs(e.position.y) > kMaxCoordinate) return;
  if (e.kind != PointerEvent::Press && e.kind != PointerEvent::Move &&
      e.kind != PointerEvent::Release && e.kind != PointerEvent::Cancel)
    return;
  if (queue_.size() >= kMaxQueued) return;
  queue_.push_back(e);
}

void UiSystem::routeQueued() {
  // Handlers may queue more (a test driving input from a callback): those wait a frame.
  const std::size_t n = queue_.size();
  for (std::size_t i = 0; i < n; ++i) {
    PointerEvent e = queue_[i];
    switch (e.kind) {
      case PointerEvent::Press: {
        if (pressed_) break;  // one pointer at a time: a second finger is ignored
        pressed_ = true;
        pressPos_ = e.position;
        pressedButton_ = buttonAt(e.position);
        blockedUnder_ = false;
        for (const Button* b : buttons_)
          if (b->blocksOnly() && takesPress(b) &&
              b->gameObject()->getComponent<Widget>()->screenRect().contains(e.position))
            blockedUnder_ = true;
        // A panel still fading in takes the press, and nothing comes of it.
        const bool fresh = pressedButton_ && !armed(*pressedButton_);
        if (fresh) pressedButton_ = nullptr;
        dragging_ = pressedButton_ == nullptr && !fresh;
        dragCounts_ = false;
        if (dragging_ && ++dragSerial_ == 0) dragSerial_ = 1;
        break;
      }
      case PointerEvent::Move:
        if (!pressed_) break;
        // A touch wobbles as it lands: those first pixels say nothing about the direction.
        if (!dragCounts_ && (e.position - pressPos_).length() < dragDeadZone) break;
        dragCounts_ = true;
        if (pressedButton_) {
          // A drag is not a tap: the button lets go, and the thumb's swipe goes on to the
          // touch surface unless a modal popup lies under where it began.
          pressedButton_ = nullptr;
          if (!blockedUnder_) {
            dragging_ = true;
            if (++dragSerial_ == 0) dragSerial_ = 1;
          }
        }
        if (dragging_ && dragReceiver_) dragReceiver_->onDrag(e.position, pressPos_);
        break;
      case PointerEvent::Release:
      case PointerEvent::Cancel: {
        if (!pressed_) break;
        Button* b = pressedButton_;
        bool wasDragging = dragging_;
        pressed_ = dragging_ = false;
        pressedButton_ = nullptr;
        if (e.kind == PointerEvent::Cancel) break;
        // A click needs the release over the same button, which must still take presses.
        if (b && buttonAt(e.position) == b) b->click();
        if (wasDragging && dragReceiver_) dragReceiver_->onDragEnd(e.position, pressPos_);
        break;
      }
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace platform
