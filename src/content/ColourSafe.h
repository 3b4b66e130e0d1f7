#pragma once
// Teams a player with a colour-vision deficiency can tell apart. Two shirts clash when, seen
// with protanopia, deuteranopia or tritanopia (or with normal vision), their colours lie
// closer than kClashDistance in CIELAB; a clashing opponent then wears its second colours,
// chosen so that every pair of countries is told apart by one of the two.
#include <cstdint>

#include "content/Pictures.h"

namespace content {

inline constexpr float kClashDistance = 30;

// The smallest CIELAB distance between two colours (0xRRGGBB) over normal vision and the
// three full dichromacies.
float leastDistance(std::uint32_t a, std::uint32_t b);
// Each playable country's second colours, in the shape of its kit.
KitColours secondKitColours(int country);
// Whether the opponent's first kit clashes with the player's.
bool kitsClash(int player, int opponent);

}  // namespace content
