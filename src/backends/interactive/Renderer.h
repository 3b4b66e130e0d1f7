#pragma once
// Draws what the engine holds: the 3D scene from the active camera, then the UI on the
// reference screen. It only reads engine data; it never calls game components.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/interactive/Letterbox.h"
#include "platform/Engine.h"

namespace interactive {

struct FrameStats {
  int drawCalls = 0;
  int vertices = 0;
};

// An overlay drawn above everything (the demo ad), in reference coordinates.
struct OverlayQuad {
  platform::Rect rect;
  platform::Color color;
  std::string text;
  float fontSize = 40;
};

class Renderer {
 public:
  // Both need a current GL ES 3.0 context. The first draws labels in the system's DejaVu
  // Sans Bold; the second in the TrueType font given (read while it builds).
  Renderer();
  explicit Renderer(std::span<const unsigned char> font);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // `canvas` is the UI root; everything else with a MeshRenderer is 3D.
  void draw(platform::Engine& engine, const platform::GameObject* canvas, const Letterbox& box,
            const std::vector<OverlayQuad>& overlay = {});
  void clearOnly(const Letterbox& box);
  const FrameStats& stats() const { return stats_; }
  bool savePng(const std::string& path, const Letterbox& box) const;
  static std::vector<unsigned char> systemFont();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace interactive
