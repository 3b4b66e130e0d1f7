#pragma once
// The UI as one list of triangles over the atlas: widgets in draw order, pictures with their
// fills, labels shrunk to fit, and an overlay above everything. No GL.
#include <string>
#include <vector>

#include "backends/interactive/Atlas.h"
#include "backends/interactive/Vertex.h"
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
  explicit UiBatch(const Atlas& atlas) : atlas_(atlas) {}

  void clear() { vertices_.clear(); }
  // The canvas and what is active below it: children by draw order, ties in hierarchy
  // order; a button that is not interactable dims itself and everything on it.
  void addTree(const platform::GameObject& canvas) { addNode(canvas, false); }
  void addOverlay(const std::vector<OverlayQuad>& overlay);

  void addQuad(const platform::Rect& r, TexRect t, platform::Color c);
  void addImage(const platform::Rect& r, const platform::Image& image, platform::Color c);
  void addText(const platform::Rect& r, const std::string& text, float fontSize,
               platform::Label::Align align, platform::Color c);

  const std::vector<Vertex>& vertices() const { return vertices_; }

 private:
  void addNode(const platform::GameObject& o, bool dimmed);
  void addRadial(const platform::Rect& r, TexRect t, float amount, platform::Color c);
  void addFrame(const platform::Rect& r, TexRect outer, const FrameRegion& f, platform::Color c);

  const Atlas& atlas_;
  std::vector<Vertex> vertices_;
};

}  // namespace interactive
