/*
 * Gives a medal type's name in capitals, or empty text for a value outside the enum.
 */
#include "run/MedalType.h"

const char* toString(MedalType type) {
  switch (type) {
    case MedalType::GOLD:
      return "GOLD";
    case MedalType::SILVER:
      return "SILVER";
    case MedalType::BRONZE:
      return "BRONZE";
  }
  return "";
}
