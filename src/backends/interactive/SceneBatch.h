#pragma once
// The 3D scene as draw lists, built on the CPU each frame from what the engine holds: one
// instanced batch per texture, mesh, blend and culling (solid particles among them), and the
// glowing particles and trails as camera-facing triangles. No GL: textures come from a
// TextureSource.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backends/interactive/Projection.h"
#include "backends/interactive/ScreenFit.h"
#include "backends/interactive/Vertex.h"
#include "platform/Engine.h"

namespace interactive {

// One object of a batch, as the mesh vertex shader reads it.
struct Instance {
  float px, py, pz;
  float qx, qy, qz, qw;
  float sx, sy, sz;
  float us, vs, uo, vo;  // texture scale and offset
  float lit;             // 1: shaded by the light; 0: drawn in its own colour
  std::uint8_t r, g, b, a;
};
static_assert(sizeof(Instance) == 64);

struct SceneTexture {
  unsigned id = 0;     // the GL texture name; 0 only before the first lookup
  bool holes = false;  // some pixels are transparent: cut out rather than blended
};

class TextureSource {
 public:
  virtual ~TextureSource() = default;
  virtual SceneTexture texture(const std::string& picture) = 0;  // "" = plain white
};

struct MeshBatch {
  SceneTexture texture;
  platform::MeshKind mesh;
  platform::BlendMode blend;
  bool cull;         // closed, opaque and not mirrored: its back faces never show
  float extent = 0;  // the largest instance's largest scale
  std::vector<Instance> instances;
};

// Triangles drawn without a mesh, over one picture.
struct VertexBatch {
  SceneTexture texture;
  std::vector<Vertex> vertices;
};

// Where the frame is seen from.
struct SceneView {
  const platform::Camera* camera = nullptr;
  platform::Vec3 position, right{1, 0, 0}, up{0, 1, 0};
  Mat4 viewProj;
  platform::Vec3 light{0, 1, 0};  // towards the key light, unit length
  // Light on a surface: the key light's colour by how squarely it faces the light, plus an
  // ambient term blended from the ground's colour (facing down) to the sky's (facing up).
  platform::Color key{0.5f, 0.48f, 0.44f, 1}, sky{0.66f, 0.7f, 0.78f, 1},
      ground{0.36f, 0.38f, 0.34f, 1};
};

class SceneBatch {
 public:
  // The active camera with the highest priority, or none.
  const platform::Camera* activeCamera(const platform::Engine& engine);
  // Fills the draw lists for `camera` (which must be active) seen on the window `fit`
  // describes; the canvas is left out.
  void build(const platform::Engine& engine, const platform::Camera& camera, const ScreenFit& fit,
             const platform::GameObject* canvas, TextureSource& textures);

  const SceneView& view() const { return view_; }
  // Small things first, so the pitch and the stands behind them fail the depth test; empty
  // batches stay in the list (they are reused next frame).
  const std::vector<MeshBatch>& batches() const { return batches_; }
  const std::vector<Vertex>& effects() const { return effects_; }  // additive, "glow" picture
  // The goal nets, alpha-blended after the alpha batches and not culled: seen from in front
  // or from behind, nothing see-through lies between the camera and the net (nets of more
  // than one picture would all take the first one's).
  const VertexBatch& nets() const { return nets_; }

 private:
  struct Drawable {
    const platform::GameObject* object;
    const platform::MeshRenderer* mesh;
    const platform::ParticleSystem* particles;
    const platform::Trail* trail;
    const platform::BlobShadow* shadow;
    const platform::Spectators* crowd;
    const platform::GoalNet* net;
    std::string picture;  // the picture last seen on `mesh`, and its texture
    SceneTexture texture;
  };
  struct TrailHistory {
    std::vector<std::pair<platform::Vec3, float>> points;  // position, game time
    unsigned clears = 0;                                   // the trail's clears acted on
  };

  void rescan(const platform::Engine& engine);
  MeshBatch& batch(SceneTexture tex, platform::MeshKind mesh, platform::BlendMode blend, bool cull);
  void addMesh(Drawable& d, TextureSource& textures);
  void addParticles(const platform::GameObject& o, const platform::ParticleSystem& ps, float now,
                    TextureSource& textures);
  void addGrass(const platform::GameObject& o, const platform::ParticleSystem& ps, float age,
                TextureSource& textures);
  void addDust(const platform::GameObject& o, const platform::ParticleSystem& ps, float age,
               TextureSource& textures);
  void addConfetti(const platform::GameObject& o, const platform::ParticleSystem& ps, float age,
                   TextureSource& textures);
  void solid(MeshBatch& b, platform::Vec3 p, platform::Quat q, platform::Vec3 size,
             platform::Color c, float lit);
  void addTrail(const platform::GameObject& o, const platform::Trail& t, float now);
  void addShadow(const platform::GameObject& o, const platform::BlobShadow& s,
                 TextureSource& textures);
  void addSpectators(const platform::GameObject& o, const platform::Spectators& c, float now,
                     TextureSource& textures);
  void reserveNets();  // so that a moving net allocates nothing
  void addNet(const platform::GameObject& o, const platform::GoalNet& n, float now,
              TextureSource& textures);
  void billboard(platform::Vec3 c, float size, platform::Color col);

  // What the scene holds to draw, found once and again whenever objects are added (the
  // game makes its objects up front and never destroys them).
  std::vector<Drawable> drawables_;
  std::vector<const platform::Camera*> cameras_;
  std::size_t scannedObjects_ = 0;
  std::uint64_t scannedEngine_ = 0;  // the engine scanned: a new session is scanned afresh

  SceneView view_;
  platform::Quat look_;  // the view's rotation, shaken: what faces the camera turns with it
  std::vector<MeshBatch> batches_;  // reused frame to frame
  std::vector<Vertex> effects_;
  VertexBatch nets_;
  std::string netPicture_;               // the picture nets_.texture was looked up for
  std::vector<platform::Vec3> netGrid_;  // one sheet's corners as pushed, reused
  std::vector<Vertex> netCorners_;       // and as drawn
  std::unordered_map<const platform::Trail*, TrailHistory> trails_;
};

}  // namespace interactive
