#pragma once
// Small builders the content files share: one way to make a panel, label, image, button,
// mesh object or figure.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/Bindings.h"
#include "platform/Check.h"
#include "platform/Engine.h"

namespace content::kit {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::Vec3;

// The one look of the UI: every panel, button and HUD part takes its surface and its colours
// from here.
namespace look {
// Surfaces (pictures, white to be tinted): cards for panels and popups, buttons, pills for
// the HUD's chips and prompts (and round buttons), plates for small flat parts, the veil that
// dims the game behind a popup, the full screens' backdrop.
inline constexpr std::string_view kCard = "card", kButton = "button", kPill = "pill",
                                  kPlate = "plate", kVeil = "veil", kScreen = "screen";
inline constexpr Color kCardColour{0.1f, 0.16f, 0.31f, 0.97f};
inline constexpr Color kTopCardColour{0.15f, 0.23f, 0.43f, 1};     // a card over another card
inline constexpr Color kChipColour{0.04f, 0.07f, 0.15f, 0.84f};    // over the pitch
inline constexpr Color kScreenColour{0.08f, 0.12f, 0.26f, 0.78f};  // the stadium dimmed behind
inline constexpr Color kVeilColour{0, 0, 0, 1};
inline constexpr Color kTitle{1.0f, 0.84f, 0.3f, 1}, kText{1, 1, 1, 1};
inline constexpr Color kHint{0.8f, 0.85f, 0.92f, 1};
inline constexpr Color kTextShadow{0, 0, 0, 0.6f};  // under texts over the pitch
// Buttons by what they do.
inline constexpr Color kGo{0.15f, 0.6f, 0.27f, 1};     // play, start, resume, continue, next
inline constexpr Color kMenu{0.24f, 0.38f, 0.74f, 1};  // menus, the country, back
inline constexpr Color kPaid{0.88f, 0.6f, 0.1f, 1};    // paid with medals
inline constexpr Color kVideo{0.56f, 0.3f, 0.86f, 1};  // watch a video
inline constexpr Color kRetry{0.86f, 0.42f, 0.12f, 1};
inline constexpr Color kQuiet{0.38f, 0.42f, 0.52f, 1};  // later, close
inline constexpr Color kLocked{0.27f, 0.29f, 0.36f, 1};
// Type sizes.
inline constexpr float kScreenTitleSize = 56, kCardTitleSize = 52, kHintSize = 26;
// The shorter side of every button: 9 mm on a 6-inch phone, a thumb's width.
inline constexpr float kThumb = 110;
}  // namespace look

// UI. Rects are relative to the parent widget (bottom-left origin, reference pixels), laid
// out as on the 720x1280 reference screen; an anchor says where a widget holds on a screen
// of another shape (by default it keeps its place relative to the centre).
inline GameObject* uiObject(GameObject* parent, std::string_view name, Rect r) {
  GameObject* o = parent->engine().createObject(name, parent);
  o->addComponent<platform::Widget>()->rect = r;
  return o;
}
inline GameObject* panel(GameObject* parent, std::string_view name, Rect r, Color bg,
                         std::string_view picture = {}) {
  GameObject* o = uiObject(parent, name, r);
  auto* img = o->addComponent<platform::Image>();
  img->color = bg;
  img->picture = picture;
  return o;
}
inline platform::Image* image(GameObject* parent, std::string_view name, Rect r,
                              std::string_view picture, Color c = {}) {
  auto* img = uiObject(parent, name, r)->addComponent<platform::Image>();
  img->picture = picture;
  img->color = c;
  return img;
}
inline platform::Label* label(GameObject* parent, std::string_view name, Rect r,
                              std::string_view text, float size = 40, Color c = {}) {
  auto* l = uiObject(parent, name, r)->addComponent<platform::Label>();
  l->setText(text);
  l->fontSize = size;
  l->color = c;
  return l;
}
// Sets the anchor of the widget that `part` (an object or one of its components) sits on.
template <class T>
T* anchored(T* part, platform::Anchor a) {
  GameObject* o;
  if constexpr (std::is_same_v<T, GameObject>)
    o = part;
  else
    o = part->gameObject();
  o->getComponent<platform::Widget>()->anchor = a;
  return part;
}
// Makes `o` the whole screen, under the notch and the home bar too: a backdrop, a layer whose
// children lay out in the safe area, a press blocker.
inline GameObject* fullScreen(GameObject* o) {
  o->getComponent<platform::Widget>()->coversScreen = true;
  return o;
}

// A button: an image with a caption label as its first child, kept clear of the rounded
// ends (a caption too long for that room shrinks to fit when drawn) and raised off the
// button's lip.
inline float captionInset(Rect r) {
  return std::min(24.0f, r.h * 0.2f);
}
inline constexpr float kLipRaise = 3;
inline GameObject* captioned(GameObject* parent, std::string_view name, Rect r,
                             std::string_view caption, Color bg) {
  GameObject* o = panel(parent, name, r, bg, look::kButton);
  const float inset = captionInset(r);
  label(o, "Caption", {inset, kLipRaise, r.w - 2 * inset, r.h - kLipRaise}, caption, r.h * 0.42f);
  return o;
}
// Moves a button's caption into the room beside its pictures (badge, icon, flag): `left` and
// `right` are what the pictures take from each end; a side without one keeps the inset.
inline void setCaptionRoom(platform::Button* b, float left, float right) {
  GameObject* o = b->gameObject();
  const Rect r = o->getComponent<platform::Widget>()->rect;
  constexpr float kGap = 8;  // between a picture and the text
  const float x0 = left > 0 ? left + kGap : captionInset(r);
  const float x1 = r.w - (right > 0 ? right + kGap : captionInset(r));
  o->child(0)->getComponent<platform::Widget>()->rect = {x0, kLipRaise, x1 - x0, r.h - kLipRaise};
}
// An icon on a button: left of its caption, whose room it narrows, or in the middle of a
// button without one (drawn round, as a pill).
inline platform::Image* withIcon(platform::Button* b, std::string_view picture,
                                 Color c = look::kText) {
  GameObject* o = b->gameObject();
  const Rect r = o->getComponent<platform::Widget>()->rect;
  const float side = std::round(r.h * 0.46f), y = (r.h - side + kLipRaise) / 2;
  const bool alone = o->child(0)->getComponent<platform::Label>()->text.empty();
  if (alone) o->getComponent<platform::Image>()->picture = look::kPill;
  const float x = alone ? (r.w - side) / 2 : captionInset(r);
  platform::Image* icon = image(o, "Icon", {x, y, side, side}, picture, c);
  if (!alone) setCaptionRoom(b, x + side, 0);
  return icon;
}
// Binds `b` to its label: the argument of a row's button is the label's argument.
template <class T>
void bind(platform::Button* b, T* target, void (T::*m)(), Binding binding) {
  DRAGFLICK_CHECK(binding.argument() == Binding::kNoArgument, "the label takes no argument");
  b->bind(target, m, binding.text());
}
template <class T>
void bind(platform::Button* b, T* target, void (T::*m)(int), Binding binding) {
  DRAGFLICK_CHECK(binding.argument() != Binding::kNoArgument, "a row's label needs its argument");
  b->bind(target, m, binding.argument(), binding.text());
}
template <class T, class Method>
platform::Button* button(GameObject* parent, std::string_view name, Rect r,
                         std::string_view caption, T* target, Method m, Binding binding,
                         Color bg = look::kGo) {
  GameObject* o = captioned(parent, name, r, caption, bg);
  auto* b = o->addComponent<platform::Button>();
  bind(b, target, m, binding);
  return b;
}
// What the window's Enter (main) and Esc (back) press on the screen the button is on.
inline platform::Button* withRole(platform::Button* b, platform::Button::Roles roles) {
  b->roles = roles;
  return b;
}

// 3D.
inline GameObject* mesh(GameObject* parent, std::string_view name, platform::MeshKind kind,
                        Vec3 position, Vec3 scale, Color c = {}, std::string_view texture = {}) {
  GameObject* o = parent->engine().createObject(name, parent);
  o->localPosition = position;
  o->localScale = scale;
  auto* r = o->addComponent<platform::MeshRenderer>();
  r->mesh = kind;
  r->material.color = c;
  r->material.mainTexture = texture;
  return o;
}

// Animation: a keyed property track on the child at `path` ("" = the animated object).
inline platform::AnimTrack track(std::string path, platform::AnimProperty property,
                                 std::vector<platform::AnimKey> keys, bool relative = false) {
  return {std::move(path), property, std::move(keys), relative};
}

// A figure about 1.8 units tall standing on its origin, facing -z (towards the camera of
// the run). Children in order: ArmL, ArmR, Head (child 2), Body (child 3), LegL, LegR; the
// Stick hangs from ArmR. Body carries the kit texture, Head the face texture (the kits
// manager dresses figures by those two indices); limbs pivot at their top so rotations
// swing them.
GameObject* figure(GameObject* parent, std::string_view name, Color kit = {0.9f, 0.9f, 0.9f, 1});

}  // namespace content::kit
