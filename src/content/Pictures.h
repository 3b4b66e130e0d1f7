#pragma once
// Every picture of the game is made by this code at start-up; none is loaded from a file.
// Identifiers are plain strings so the game's components can hold them as data.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace content {

// Identifiers, one function per family so every content file names them the same way.
std::string flagPicture(int country);            // "flag/0" .. "flag/15"
std::string kitPicture(int country);             // "kit/0" .. "kit/7"
std::string facePicture(int country, int face);  // "face/<country>/<0..2>"
std::string backdropPicture(int competition);    // "backdrop/0" (friendly) .. "backdrop/5"
std::string boardsPicture(int competition);      // "boards/0" .. "boards/5", the pitch side's
std::string medalPicture(int medalType);         // "medal/0" gold, 1 silver, 2 bronze
inline constexpr int kFacesPerCountry = 3;
// The competitions played in the evening, whose floodlights glow.
bool eveningCompetition(int competition);
// The fixed identifiers. Pictures that wrap round a sphere ("ball", faces) run once round it
// in u with the front in the middle; "face" and "kit" are for figures not yet dressed.
inline constexpr std::string_view kFixedPictures[] = {
    "pitch", "white", "radial", "ball", "net", "stands", "glow", "face", "kit", "shadow",
    "markings", "fan",
    // The UI's surfaces, white to be tinted: cards and buttons with their soft shadows, pills,
    // flat plates, the focus ring, the dimming veil behind popups and the full screens'
    // backdrop.
    "card", "button", "pill", "plate", "ring", "veil", "screen",
    // Icons, white on clear to be tinted, all drawn in one style.
    "icon/play", "icon/pause", "icon/back", "icon/next", "icon/close", "icon/home", "icon/retry",
    "icon/video", "icon/medal", "icon/lock", "icon/star", "icon/trophy", "icon/check", "icon/ball",
    // An arrow each way a swipe goes, by the swipe directions' values.
    "icon/swipe0", "icon/swipe1", "icon/swipe2", "icon/swipe3", "icon/swipe4", "icon/swipe5"};
// Every identifier there is a picture for: the fixed ones and each family's members.
std::vector<std::string> allPictures();
// The pictures UI images show, which the renderer packs into its atlas.
std::vector<std::string> uiPictures();

// A picture drawn in nine pieces, so its rounded corners keep their shape on a widget of any
// size: the `corner` pixels at each end of each side are drawn one reference pixel each (the
// edges and the middle stretch), and the outer `margin` of them lies outside the widget's
// rect, where its shadow falls. A pill's corners scale to half the widget's shorter side.
struct Frame {
  int corner = 0, margin = 0;  // corner 0: the picture stretches whole
  bool pill = false;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows bottom-up, 4 bytes a pixel
};

// Makes the picture for an identifier. An unknown identifier is a programmer error
// (platform/Check.h); a release game logs it and draws a plain white square.
Picture makePicture(std::string_view id);
bool isKnownPicture(std::string_view id);
// How the picture for an identifier is drawn in nine pieces; corner 0 for every other one.
Frame pictureFrame(std::string_view id);

// The main colours of each country's kit (shirt, trim), for pictures and for tinting.
struct KitColours {
  std::uint32_t shirt, trim;  // 0xRRGGBB
};
KitColours kitColours(int country);
platform::Color colourOf(std::uint32_t rgb);  // 0xRRGGBB, opaque

}  // namespace content
