#pragma once
// User-interface widgets, laid out on the 720x1280 reference screen (origin bottom-left, y up)
// and anchored to the edges of the actual screen, and pointer routing: a press on an active,
// interactable button goes to that button; any other press starts a drag on the touch
// surface, and each move of that drag is one event, once the pointer has left the drag dead
// zone around the press point. A press on a button that leaves the dead zone is a drag, not
// a tap: the button's click is off, and unless a press blocker lies under the press point
// the drag goes on to the touch surface as a swipe.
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

// Margins of the screen that a notch, rounded corners or a home bar take.
struct Insets {
  float left = 0, right = 0, bottom = 0, top = 0;
};

// Where a widget holds when its parent is not the size it was laid out in: fractions of the
// parent's extent (0 = left or bottom, 1 = right or top). Equal min and max keep the widget's
// size and its distance from that point; min 0 with max 1 stretches it with the parent.
struct Anchor {
  float minX = 0.5f, minY = 0.5f, maxX = 0.5f, maxY = 0.5f;
  static constexpr Anchor center() { return {}; }
  static constexpr Anchor top() { return {0.5f, 1, 0.5f, 1}; }
  static constexpr Anchor bottom() { return {0.5f, 0, 0.5f, 0}; }
  static constexpr Anchor left() { return {0, 0.5f, 0, 0.5f}; }
  static constexpr Anchor right() { return {1, 0.5f, 1, 0.5f}; }
  static constexpr Anchor topLeft() { return {0, 1, 0, 1}; }
  static constexpr Anchor topRight() { return {1, 1, 1, 1}; }
  static constexpr Anchor bottomLeft() { return {0, 0, 0, 0}; }
  static constexpr Anchor bottomRight() { return {1, 0, 1, 0}; }
  static constexpr Anchor topStretch() { return {0, 1, 1, 1}; }
  static constexpr Anchor bottomStretch() { return {0, 0, 1, 0}; }
  static constexpr Anchor stretch() { return {0, 0, 1, 1}; }
};

// Placement of a UI object: `rect` as laid out in the nearest ancestor widget at its own
// size (or in the safe area of the 720x1280 reference screen), moved and stretched by
// `anchor` where the actual size differs.
class Widget : public Behaviour<Widget> {
 public:
  Rect rect;
  Anchor anchor;
  // The whole screen, under the notch and the home bar too (backdrops, the touch surface,
  // press blockers); `rect` is then unused, and children lay out in the safe area as on
  // the reference screen.
  bool coversScreen = false;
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
  // A drop shadow under the text, for texts over the pitch or the crowd (alpha 0: none); it
  // fades with the text.
  Color shadow{0, 0, 0, 0};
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
  // What a key presses on the button's screen: Enter the main button, Esc the back one.
  enum Roles : std::uint8_t { kNoRole = 0, kMain = 1, kBack = 2, kMainAndBack = 3 };
  Roles roles = kNoRole;
  bool hasRole(Roles r) const { return (roles & r) != 0; }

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
  // Nothing bound: the button only keeps presses from what lies behind it (a modal popup).
  bool blocksOnly() const { return !onClick && !onClickInt; }
  void remapReferences(const CloneMap& map) override;

  Callback onClick;
  MethodRef<int> onClickInt;
  int clickArgument = 0;
};

// On a panel that can appear under a thumb already on the move (a popup the game raises by
// itself): for its first `seconds` of real time after it is shown, a press on it is taken
// and goes nowhere, and the panel fades in over that time, so the pause shows.
class PanelFadeIn : public Behaviour<PanelFadeIn> {
 public:
  float seconds = 0.3f;
  void onEnable() override;
  // Keeps the panel out of sight (and its presses off) for `s` more seconds before it fades
  // in: a moment to show first, such as the contact of a tackle.
  void holdFor(float s);
  float shown() const;  // 0 just shown .. 1 fully in and taking presses
  bool armed() const { return shown() >= 1; }

 private:
  std::uint64_t shownAtFrame_ = 0, heldUntilFrame_ = 0;
};

// Receives the drags that did not start on a button.
class DragReceiver {
 public:
  virtual ~DragReceiver() = default;
  virtual void onDrag(Vec2 current, Vec2 pressed) = 0;
  virtual void onDragEnd(Vec2 /*current*/, Vec2 /*pressed*/) {}
};

struct PointerEvent {
  // Cancel: the system took the pointer away (a touch cancelled by the browser or the OS);
  // it lets go without clicking anything and without ending a drag as a swipe.
  enum Kind : std::uint8_t { Press, Move, Release, Cancel } kind;
  Vec2 position;  // UI screen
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

  // The screen the UI lays out on, in reference units: the 720x1280 reference screen
  // stretched to the display's shape along its longer side (720 wide and taller on a tall
  // phone, 1280 high and wider on a wide screen), and the safe area's margins in the same
  // units. The screen is never smaller than the reference one; a margin is at most a quarter
  // of the screen, and non-finite or negative values count as 0.
  void setScreen(Vec2 size);
  void setSafeArea(Insets margins);
  Rect screen() const { return {0, 0, screen_.x, screen_.y}; }
  Rect safeArea() const;

  // Buttons that would take a press now: active in the hierarchy, interactable, topmost first.
  Button* buttonAt(Vec2 p) const;
  // False while the button's panel is fading in: a press on it then goes nowhere.
  static bool armed(const Button& b);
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
  Vec2 screen_{kReferenceWidth, kReferenceHeight};
  Insets safe_;
  std::vector<Button*> buttons_;
  std::vector<PointerEvent> queue_;
  DragReceiver* dragReceiver_ = nullptr;
  Button* pressedButton_ = nullptr;
  bool dragging_ = false;
  bool dragCounts_ = false;    // it has left the dead zone
  bool blockedUnder_ = false;  // a press blocker lies under the press point
  std::uint32_t dragSerial_ = 0;
  bool pressed_ = false;
  Vec2 pressPos_{};
};

}  // namespace platform
