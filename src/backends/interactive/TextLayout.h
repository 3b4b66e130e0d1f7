#pragma once
// One line of UI text in the baked font: how wide it is at a size, and the size at which it
// fits a width. No GL here, so the renderer draws and the tests measure with the same numbers.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace interactive {

// The one UI font (Debian's fonts-dejavu-core).
inline constexpr const char* kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextLayout {
 public:
  // The baked characters: printable ASCII, 32..127. Others are not drawn and take no room.
  static constexpr int kFirstChar = 32, kCharCount = 96;
  using Advances = std::array<float, kCharCount>;

  // `advances`: each character's advance in pixels of the font baked at `bakePx`.
  TextLayout(const Advances& advances, float bakePx);
  // The advances stb_truetype bakes at `bakePx` from a TrueType file's bytes; none when the
  // bytes are not a font.
  static std::optional<TextLayout> fromTrueType(const std::vector<unsigned char>& ttf,
                                                float bakePx);
  static std::optional<TextLayout> fromFile(const char* path, float bakePx);

  float bakePx() const { return bakePx_; }
  float width(std::string_view text, float fontSize) const;
  // `fontSize` when the text fits `maxWidth`, else the smaller size at which it just fits
  // (0 when there is no room at all).
  float fitSize(std::string_view text, float fontSize, float maxWidth) const;

 private:
  Advances advances_{};
  float bakePx_ = 1;
};

}  // namespace interactive
