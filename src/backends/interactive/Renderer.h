#pragma once
// Draws what the engine holds: the 3D scene from the active camera, then the UI on the
// UI screen. It only reads engine data; it never calls game components. What to draw
// is worked out without GL (SceneBatch, UiBatch); this is the GL side that draws it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "backends/interactive/ScreenFit.h"
#include "backends/interactive/UiBatch.h"
#include "platform/Engine.h"

namespace interactive {

struct FrameStats {
  int drawCalls = 0;
  int vertices = 0;
};

class Renderer {
 public:
  // Both need a current GL ES 3.0 context. The first draws labels in the system's DejaVu
  // Sans Bold; the second in the TrueType font given (copied: the font is baked when the
  // first frame tells the screen's density, and again if that changes).
  Renderer();
  explicit Renderer(std::span<const unsigned char> font);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // `canvas` is the UI root; everything else with a MeshRenderer is 3D.
  void draw(platform::Engine& engine, const platform::GameObject* canvas, const ScreenFit& fit,
            const std::vector<OverlayQuad>& overlay = {});
  void clearOnly(const ScreenFit& fit);
  const FrameStats& stats() const { return stats_; }
  bool savePng(const std::string& path, const ScreenFit& fit) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace interactive
