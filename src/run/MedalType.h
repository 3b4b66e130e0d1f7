#pragma once
// The three kinds of medal, the game's persistent currency.
#include <cstdint>

enum class MedalType : int32_t { GOLD = 0, SILVER = 1, BRONZE = 2 };

const char* toString(MedalType type);
