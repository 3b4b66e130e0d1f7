#pragma once
// The three lanes of the pitch, named from the player's point of view. The centre lane is
// 2, not 1: spawn-point indices (left, centre, right) and lanes do not share numbering.
#include <cstdint>

enum class TrackPos : int32_t { left = 0, right = 1, center = 2 };

const char* toString(TrackPos pos);
