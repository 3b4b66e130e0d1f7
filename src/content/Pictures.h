#pragma once
// Every picture of the game is made by this code at start-up; none is loaded from a file.
// Identifiers are plain strings so the game's components can hold them as data.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "look/TeamColours.h"
#include "platform/Math.h"

namespace content {

// Identifiers, one function per family so every content file names them the same way.
std::string flagPicture(int country);  // "flag/0" .. "flag/15"
// "kit/0" .. "kit/7"; a country's second colours: "kit/0/1" ..
std::string kitPicture(int country, bool second = false);
std::string facePicture(int country, int face);  // "face/<country>/<0..5>"
std::string backdropPicture(int competition);    // "backdrop/0" (friendly) .. "backdrop/5"
std::string boardsPicture(int competition);      // "boards/0" .. "boards/5", the pitch side's
std::string medalPicture(int medalType);         // "medal/0" gold, 1 silver, 2 bronze
std::string trophyPicture(int competition);      // "trophy/1" .. "trophy/5", in colour
inline constexpr int kFacesPerCountry = 6;
// The competitions played in the evening, whose floodlights glow.
bool eveningCompetition(int competition);
// The fixed identifiers. Pictures that wrap round a sphere ("ball", faces) run once round it
// in u with the front in the middle; "face" and "kit" are for figures not yet dressed.
inline constexpr std::string_view kFixedPictures[] = {
    "pitch", "white", "radial", "ball", "net", "stands", "glow", "face", "kit", "shadow",
    "markings", "fan", "umpire",
    // The UI's surfaces, white to be tinted: cards and buttons with their soft shadows, pills,
    // flat plates, the focus ring, the dimming veil behind popups and the full screens'
    // backdrop.
    "card", "button", "pill", "plate", "ring", "veil", "screen",
    // Icons, white on clear to be tinted, all drawn in one style.
    "icon/play", "icon/gear", "icon/pause", "icon/back", "icon/next", "icon/close", "icon/home",
    "icon/retry", "icon/video", "icon/medal", "icon/lock", "icon/star", "icon/trophy", "icon/check",
    "icon/ball",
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

// Each country's kit as the nation usually wears it: its colours (the shirt, the second
// colour of its design, the trim on collar, cuffs, crest and numbers, the shorts and the
// socks) and where the second colour goes on the shirt.
struct KitColours {
  std::uint32_t shirt, secondary, trim, shorts, socks;  // 0xRRGGBB
};
enum class KitPattern { Chevron, SideBands, Yoke, ChestBand, Stripes, Fern, FlagBand };
struct KitDesign {
  KitColours colours;
  KitPattern pattern;
  int number;  // on the back and the front; 0 for none
};
KitDesign kitDesign(int country);
KitColours kitColours(int country);
// Every country's shirt and trim, for the look that dresses crowds and confetti.
TeamColours teamColours();

// How a player looks, from a fixed table per country and face (presentation only, no draw
// of the game's random source): the skin, the hair's colour and style, a beard.
inline constexpr int kHairStyles = 5;  // crop, buzz, quiff, curls, bun
struct FaceLook {
  std::uint32_t skin, hair;
  int hairStyle;
  bool beard;
};
FaceLook faceLook(int country, int face);
// The look a head's picture stands for: "face/<c>/<k>", or the undressed "face".
bool faceLookOf(std::string_view picture, FaceLook& look);

platform::Color colourOf(std::uint32_t rgb);  // 0xRRGGBB, opaque

}  // namespace content
