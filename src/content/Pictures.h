#pragma once
// Every picture of the game is made by this code at start-up; none is loaded from a file.
// Identifiers are plain strings so the game's components can hold them as data.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    "pitch", "lock", "button", "panel", "white", "radial", "icon/pause", "icon/rate", "icon/back",
    "icon/close", "ball", "net", "stands", "glow", "face", "kit", "shadow", "markings", "fan",
    // An arrow each way a swipe goes, by the swipe directions' values.
    "icon/swipe0", "icon/swipe1", "icon/swipe2", "icon/swipe3", "icon/swipe4", "icon/swipe5"};
// Every identifier there is a picture for: the fixed ones and each family's members.
std::vector<std::string> allPictures();
// The pictures UI images show, which the renderer packs into its atlas.
std::vector<std::string> uiPictures();

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows bottom-up, 4 bytes a pixel
};

// Makes the picture for an identifier. An unknown identifier is a programmer error
// (platform/Check.h); a release game logs it and draws a plain white square.
Picture makePicture(std::string_view id);
bool isKnownPicture(std::string_view id);

// The main colours of each country's kit (shirt, trim), for pictures and for tinting.
struct KitColours {
  std::uint32_t shirt, trim;  // 0xRRGGBB
};
KitColours kitColours(int country);

}  // namespace content
