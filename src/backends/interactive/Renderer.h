#pragma once
// Draws what the engine holds: the 3D scene from the active camera, then the UI on the
// UI screen. It only reads engine data; it never calls game components.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/interactive/ScreenFit.h"
#include "platform/Engine.h"

namespace interactive {

struct FrameStats {
  int drawCalls = 0;
  int vertices = 0;
};

// An overlay drawn above everything (the demo ad), in UI coordinates.
struct OverlayQuad {
  platform::Rect rect;
  platform::Color color;
  std::string text;
  float fontSize = 40;
};

class Renderer {
 public:
  Renderer();  // needs a current GL ES 3.0 context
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
