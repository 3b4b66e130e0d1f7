#pragma once
// User-interface widgets on the 720x1280 reference screen (origin bottom-left, y up) and
// pointer routing: a press on an active, interactable button goes to that button; any
// other press starts a drag on the touch surface, and each move of that drag is one event,
// once the pointer has left the drag dead zone around the press point.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace platform {

constexpr float kReferenceWidth = 720, kReferenceHeight = 1280;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// Placement of a UI object, relative to the nearest ancestor widget (or the screen).
class Widget : public Behaviour<Widget> {
 public:
  Rect rect;
  int order = 0;  // draw order among siblings; later draws on top
  Rect screenRect() const;
};

// The children of a UI object in draw order (siblings by Widget::order, ties in hierarchy
// order) into `out`; returns how many. Children past the first kMaxUiChildren are not drawn.
inline constexpr int kMaxUiChildren = 64;
int childrenInDrawOrder(const GameObject& o, std::array<const GameObject*, kMaxUiChildren>& out);

class Label : public Behaviour<Label> {
 public:
  enum class Align { Left, Center, Right };
  Label() { text.reserve(64); }
  void setText(std::string_view t) { text.assign(t.data(), t.size()); }
  std::string text;
  Color color{};
  float fontSize = 40;  // reference pixels
  Align align = Align::Center;
};

class Image : public Behaviour<Image> {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial360 };
  std::string picture;  // picture identifier; "" = plain colour
  Color color{};
  Fill fill = Fill::None;
  float fillAmount = 1;  // 0..1
  bool raycastTarget = false;
};

class Button : public Behaviour<Button> {
 public:
  bool interactable = true;
  std::string binding;  // "Class.operation" or "Class.operation(argument)", as scripts tap it

  template <class T>
  void bind(T* target, void (T::*m)(), std::string_view label) {
    onClick = Callback::of(target, m), onClickInt = {}, binding = label;
  }
  template <class T>
  void bind(T* target, void (T::*m)(int), int argument, std::string_view label) {
    onClickInt = MethodRef<int>::of(target, m), onClick = {}, clickArgument = argument;
    binding = label;
  }
  void click() const;  // calls whichever is bound
  void remapReferences(const CloneMap& map) override;

  Callback onClick;
  MethodRef<int> onClickInt;
  int clickArgument = 0;
};

// Receives the drags that did not start on a button.
class DragReceiver {
 public:
  virtual ~DragReceiver() = default;
  virtual void onDrag(Vec2 current, Vec2 pressed) = 0;
  virtual void onDragEnd(Vec2 /*current*/, Vec2 /*pressed*/) {}
};

struct PointerEvent {
  enum Kind : std::uint8_t { Press, Move, Release } kind;
  Vec2 position;  // reference screen
};

class UiSystem {
 public:
  UiSystem();
  void add(Button* b);
  void remove(Button* b);
  void setDragReceiver(DragReceiver* r) { dragReceiver_ = r; }
  // Reference pixels a drag must move from its press point before its moves are reported;
  // from then on every move is, also one back inside. The play screen sets it.
  float dragDeadZone = 0;

  // Buttons that would take a press now: active in the hierarchy, interactable, topmost first.
  Button* buttonAt(Vec2 p) const;
  Button* findTappable(std::string_view binding) const;  // active and interactable
  Button* findActive(std::string_view binding) const;    // active, interactable or not
  const std::vector<Button*>& buttons() const { return buttons_; }

  // Events are routed at the start of the next frame; odd input (non-finite coordinates,
  // moves or releases without a press) is dropped. The queue is bounded.
  void queue(PointerEvent e);
  void routeQueued();
  bool dragging() const { return dragging_; }
  // Tells drags apart: a new value for each press that starts a drag, never 0.
  std::uint32_t dragSerial() const { return dragSerial_; }

 private:
  std::vector<Button*> buttons_;
  std::vector<PointerEvent> queue_;
  DragReceiver* dragReceiver_ = nullptr;
  Button* pressedButton_ = nullptr;
  bool dragging_ = false;
  bool dragCounts_ = false;  // it has left the dead zone
  std::uint32_t dragSerial_ = 0;
  bool pressed_ = false;
  Vec2 pressPos_{};
};

}  // namespace platform
