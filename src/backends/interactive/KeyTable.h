#pragma once
// What each key does, for the window and the page alike. A key is looked up by the name its
// platform gives it: the browser's `KeyboardEvent.code` ("ArrowLeft", "KeyA") or SDL's
// `SDL_GetKeyName` ("Left", "A"). The two sets of names never clash, so a back end hands over
// its platform's name and nothing else.
#include <optional>
#include <string_view>

#include "backends/interactive/KeySwipes.h"

namespace interactive {

enum class KeyAction {
  Swipe,       // a swipe a finger could make (KeySwipes)
  NextButton,  // the focus ring to the next button a finger could reach; with Shift, back
  Press,       // taps the focused button, else the screen's main one
  Back,        // the screen's back button; in the dribble, pause
  Sound,       // sound off, or on again
  FullScreen,  // the window's own
  SaveReplay,  // the page's own, while its pause panel offers one
};

struct KeyBinding {
  std::string_view name;
  KeyAction action;
  SwipeKey swipe = SwipeKey::Left;  // for KeyAction::Swipe
};

// clang-format off
inline constexpr KeyBinding kKeyTable[] = {
    // browser          SDL
    {"ArrowLeft",  KeyAction::Swipe, SwipeKey::Left},   {"Left",  KeyAction::Swipe, SwipeKey::Left},
    {"KeyA",       KeyAction::Swipe, SwipeKey::Left},   {"A",     KeyAction::Swipe, SwipeKey::Left},
    {"ArrowRight", KeyAction::Swipe, SwipeKey::Right},  {"Right", KeyAction::Swipe, SwipeKey::Right},
    {"KeyD",       KeyAction::Swipe, SwipeKey::Right},  {"D",     KeyAction::Swipe, SwipeKey::Right},
    {"ArrowUp",    KeyAction::Swipe, SwipeKey::Top},    {"Up",    KeyAction::Swipe, SwipeKey::Top},
    {"KeyW",       KeyAction::Swipe, SwipeKey::Top},    {"W",     KeyAction::Swipe, SwipeKey::Top},
    {"ArrowDown",  KeyAction::Swipe, SwipeKey::Bottom}, {"Down",  KeyAction::Swipe, SwipeKey::Bottom},
    {"KeyS",       KeyAction::Swipe, SwipeKey::Bottom}, {"S",     KeyAction::Swipe, SwipeKey::Bottom},
    {"KeyQ",       KeyAction::Swipe, SwipeKey::LeftTop},  {"Q",   KeyAction::Swipe, SwipeKey::LeftTop},
    {"KeyE",       KeyAction::Swipe, SwipeKey::RightTop}, {"E",   KeyAction::Swipe, SwipeKey::RightTop},
    {"Tab",        KeyAction::NextButton},
    {"Enter",      KeyAction::Press},                   {"Return", KeyAction::Press},
    {"NumpadEnter", KeyAction::Press},                  {"Keypad Enter", KeyAction::Press},
    {"Space",      KeyAction::Press},
    {"Escape",     KeyAction::Back},
    {"KeyM",       KeyAction::Sound},                   {"M",     KeyAction::Sound},
    {"F11",        KeyAction::FullScreen},
    {"KeyR",       KeyAction::SaveReplay},              {"R",     KeyAction::SaveReplay},
};
// clang-format on

// The key's row in the table; none for a key the game does not use.
constexpr std::optional<KeyBinding> findKey(std::string_view name) {
  for (const KeyBinding& k : kKeyTable)
    if (k.name == name) return k;
  return std::nullopt;
}

}  // namespace interactive
