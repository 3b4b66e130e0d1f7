/*
 * Gives a lane's name in lower case, or empty text for a value outside the enum.
 */
#include "run/TrackPos.h"

const char* toString(TrackPos pos) {
  switch (pos) {
    case TrackPos::left:
      return "left";
    case TrackPos::right:
      return "right";
    case TrackPos::center:
      return "center";
  }
  return "";
}
