#pragma once
// The UI as one list of triangles over the atlas: widgets in draw order, pictures with their
// fills, labels shrunk to fit, and an overlay above everything. No GL.
#include <string>
#include <vector>

#include "backends/interactive/Atlas.h"
#include "backends/interactive/Vertex.h"
#include "content/Strings.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace interactive {

// An overlay drawn above everything (the demo ad, the focus ring), in reference coordinates.
struct OverlayQuad {
  platform::Rect rect;
  platform::Color color;
  std::string text;
  float fontSize = 40;
  std::string picture;  // "" plain
};

class UiBatch {
 public:
  explicit UiBatch(const Atlas& atlas) : atlas_(atlas) { scratch_.reserve(256); }

  void clear() { vertices_.clear(); }
  // Labels hold the game's English texts; they are drawn in this language.
  void setLanguage(content::Language language) { language_ = language; }
  content::Language language() const { return language_; }
  // The player's text size: every label larger by this, as far as its rect has room.
  void setTextScale(float scale) { textScale_ = scale; }
  // The size a label of `fontSize` is drawn at in a rect `rc` tall (before it shrinks to fit
  // its width): larger text grows up to most of its rect's height, never past it.
  static float scaledSize(float fontSize, float scale, float rectHeight);
  // The canvas and what is active below it: children by draw order, ties in hierarchy
  // order; a button that is not interactable dims itself and everything on it.
  void addTree(const platform::GameObject& canvas) { addNode(canvas, false, 1); }
  void addOverlay(const std::vector<OverlayQuad>& overlay);

  void addQuad(const platform::Rect& r, TexRect t, platform::Color c);
  void addImage(const platform::Rect& r, const platform::Image& image, platform::Color c);
  void addText(const platform::Rect& r, const std::string& text, float fontSize,
               platform::Label::Align align, platform::Color c);

  const std::vector<Vertex>& vertices() const { return vertices_; }

 private:
  // `fade`: the alpha of a panel fading in, passed down to everything under it.
  void addNode(const platform::GameObject& o, bool dimmed, float fade);
  void addRadial(const platform::Rect& r, TexRect t, float amount, platform::Color c);
  void addFrame(const platform::Rect& r, TexRect outer, const FrameRegion& f, platform::Color c);

  const Atlas& atlas_;
  std::vector<Vertex> vertices_;
  content::Language language_ = content::Language::English;
  float textScale_ = 1;
  std::string scratch_;  // composed texts
};

}  // namespace interactive
