#include "backends/interactive/SceneBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "backends/interactive/Meshes.h"

namespace interactive {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

void SceneBatch::rescan(const platform::Engine& engine) {
  if (engine.serial() == scannedEngine_ && engine.objects().size() == scannedObjects_) return;
  scannedEngine_ = engine.serial();
  scannedObjects_ = engine.objects().size();
  drawables_.clear();
  cameras_.clear();
  for (const auto& o : engine.objects()) {
    const auto* m = o->getComponent<platform::MeshRenderer>();
    const auto* p = o->getComponent<platform::ParticleSystem>();
    const auto* t = o->getComponent<platform::Trail>();
    const auto* sh = o->getComponent<platform::BlobShadow>();
    const auto* cr = o->getComponent<platform::Spectators>();
    const auto* net = o->getComponent<platform::GoalNet>();
    if (m || p || t || sh || cr || net)
      drawables_.push_back({o.get(), m, p, t, sh, cr, net, {}, {}});
    if (const auto* c = o->getComponent<platform::Camera>()) cameras_.push_back(c);
  }
  reserveNets();
}

const platform::Camera* SceneBatch::activeCamera(const platform::Engine& engine) {
  rescan(engine);
  const platform::Camera* cam = nullptr;
  for (const platform::Camera* c : cameras_)
    if (c->enabled && c->gameObject()->activeInHierarchy())
      if (!cam || c->priority > cam->priority) cam = c;
  return cam;
}

void SceneBatch::build(const platform::Engine& engine, const platform::Camera& cam,
                       const ScreenFit& fit, const GameObject* canvas, TextureSource& textures) {
  rescan(engine);
  const GameObject& co = *cam.gameObject();
  view_.camera = &cam;
  // A shake moves only what is drawn; the camera object stays where the game put it.
  Vec3 eye = co.position();
  look_ = co.rotation();
  if (const auto* shake = co.getComponent<platform::CameraShake>(); shake && shake->enabled) {
    const platform::CameraShake::Offset off = shake->offset(engine.clock().unscaledTime());
    eye = eye + look_.rotate({off.right, off.up, 0});
    look_ = look_ * platform::Quat::fromEuler({0, 0, off.roll});
  }
  view_.position = eye;
  view_.right = look_.rotate({1, 0, 0});
  view_.up = look_.rotate({0, 1, 0});
  const float aspect = float(fit.windowW) / float(fit.windowH);
  view_.viewProj =
      perspective(fit.fieldOfView(cam.fieldOfView), aspect, cam.nearPlane, cam.farPlane) *
      viewOf(eye, look_);
  // Light from above and over the camera's shoulder, so the side a camera sees is lit
  // whichever way it looks (the Defend camera looks back up the pitch).
  const Vec3 forward = co.rotation().rotate({0, 0, 1});
  const Vec3 light = Vec3{0, 0.85f, 0} - forward * 0.5f + view_.right * 0.3f;
  view_.light = light * (1.0f / std::max(1e-4f, light.length()));

  for (auto& b : batches_) b.instances.clear(), b.extent = 0;
  effects_.clear();
  nets_.vertices.clear();
  const float now = engine.clock().time();
  for (Drawable& dr : drawables_) {
    if (!dr.object->activeInHierarchy() || dr.object == canvas) continue;
    if (dr.mesh && dr.mesh->drawn()) addMesh(dr, textures);
    if (dr.particles && dr.particles->enabled)
      addParticles(*dr.object, *dr.particles, dr.particles->clockTime(engine.clock()), textures);
    if (dr.trail && dr.trail->enabled) addTrail(*dr.object, *dr.trail, now);
    if (dr.shadow && dr.shadow->enabled) addShadow(*dr.object, *dr.shadow, textures);
    if (dr.crowd && dr.crowd->enabled) addSpectators(*dr.object, *dr.crowd, now, textures);
    if (dr.net && dr.net->enabled) addNet(*dr.object, *dr.net, now, textures);
  }
  std::stable_sort(batches_.begin(), batches_.end(),
                   [](const MeshBatch& a, const MeshBatch& b) { return a.extent < b.extent; });
}

MeshBatch& SceneBatch::batch(SceneTexture tex, platform::MeshKind mesh, platform::BlendMode blend,
                             bool cull) {
  for (auto& b : batches_)
    if (b.texture.id == tex.id && b.mesh == mesh && b.blend == blend && b.cull == cull) return b;
  batches_.push_back({tex, mesh, blend, cull, 0, {}});
  batches_.back().instances.reserve(64);
  return batches_.back();
}

void SceneBatch::addMesh(Drawable& d, TextureSource& textures) {
  const platform::MeshRenderer& r = *d.mesh;
  const GameObject& o = *d.object;
  const auto& mat = r.material;
  if (d.texture.id == 0 || d.picture != mat.mainTexture) {
    d.picture = mat.mainTexture;
    d.texture = textures.texture(mat.mainTexture);
  }
  const Vec3 pos = o.position(), scale = o.lossyScale();
  const platform::Quat rot = o.rotation();
  const bool cull = isClosed(r.mesh) && mat.blend == platform::BlendMode::Opaque &&
                    scale.x * scale.y * scale.z > 0;
  MeshBatch& b = batch(d.texture, r.mesh, mat.blend, cull);
  b.extent = std::max({b.extent, std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const Rgba8 k(mat.color);
  b.instances.push_back(
      {pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, rot.w, scale.x, scale.y, scale.z,
       mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y,
       mat.blend == platform::BlendMode::Opaque ? 1.0f : 0.0f, k.r, k.g, k.b, k.a});
}

// Flat on the ground under the object, softer and fainter the higher it is.
void SceneBatch::addShadow(const GameObject& o, const platform::BlobShadow& s,
                           TextureSource& textures) {
  const Vec3 p = o.position();
  const float height = std::max(0.0f, p.y - s.groundY);
  if (height >= s.fadeHeight) return;
  const float fade = 1 - height / s.fadeHeight;
  const float size = 2 * s.radius * std::abs(o.lossyScale().x) * (1 + 0.5f * (1 - fade));
  const float length = s.length > 0 ? s.length * std::abs(o.lossyScale().z) + size * 0.5f : size;
  // Only the object's heading turns the blob; its lean and roll do not.
  const Vec3 fwd = o.rotation().rotate({0, 0, 1});
  const float yaw = std::atan2(fwd.x, fwd.z);
  const platform::Quat rot{0, std::sin(yaw / 2), 0, std::cos(yaw / 2)};
  MeshBatch& b = batch(textures.texture("shadow"), platform::MeshKind::Plane,
                       platform::BlendMode::Alpha, false);
  b.extent = std::max(b.extent, 0.01f);
  b.instances.push_back({p.x, s.groundY, p.z, rot.x, rot.y, rot.z, rot.w, size, 1, length, 1, 1, 0,
                         0, 0, 0, 0, 0, toByte(s.strength * fade)});
}

// Each spectator is two instances of the "fan" picture: its lower half the shirt, tinted,
// its upper half the head, in a skin tone; the same seat always holds the same person.
void SceneBatch::addSpectators(const GameObject& o, const platform::Spectators& c, float now,
                               TextureSource& textures) {
  static constexpr Color kSkins[4] = {{0.78f, 0.55f, 0.38f, 1},
                                      {0.9f, 0.72f, 0.56f, 1},
                                      {0.55f, 0.36f, 0.24f, 1},
                                      {0.95f, 0.8f, 0.66f, 1}};
  MeshBatch& b =
      batch(textures.texture("fan"), platform::MeshKind::Quad, platform::BlendMode::Opaque, false);
  b.extent = std::max(b.extent, c.size.x);
  const Vec3 base = o.position();
  const float away = base.z >= 0 ? 1.0f : -1.0f;  // rows climb away from the pitch
  // Facing the camera: a quad faces -z, so it turns with the camera's heading.
  const Vec3 fwd =
      view_.camera ? view_.camera->gameObject()->rotation().rotate({0, 0, 1}) : Vec3{0, 0, 1};
  const float yaw = std::atan2(fwd.x, fwd.z);
  const platform::Quat rot{0, std::sin(yaw / 2), 0, std::cos(yaw / 2)};
  const float wave = now - c.waveStart, seat = c.width / float(std::max(1, c.seats));
  for (int r = 0; r < c.rows; ++r)
    for (int s = 0; s < c.seats; ++s) {
      std::uint32_t h =
          (c.seed * 73856093u) ^ (std::uint32_t(r) * 19349663u) ^ (std::uint32_t(s) * 83492791u);
      h = h * 2654435761u + 12345u;
      const unsigned pick = (h >> 8) % 20;
      if (pick == 19) continue;  // an empty seat
      const Color& shirt = c.colours[pick < 8 ? 0 : pick < 13 ? 1 : pick < 16 ? 2 : 3];
      const float x = -c.width / 2 + (float(s) + 0.5f) * seat +
                      (float((h >> 4) % 16) / 16 - 0.5f) * seat * 0.5f;
      float y = float(r) * c.rowStep.y +
                0.06f * std::sin(now * (1.5f + float(h % 5) * 0.3f) + float(h % 97));
      // Excited, more of them are up, bouncing each at their own pace.
      if (float(h % 100) < c.excitement * 85)
        y += c.excitement * 0.45f *
             std::abs(std::sin(now * (4.5f + float(h % 7) * 0.4f) + float(h % 61)));
      if (wave >= 0 && wave < 4) {  // the wave crosses the stand in 2.5 s
        const float d = (x - (-c.width / 2 + wave * c.width / 2.5f)) / 8;
        y += 0.9f * std::exp(-d * d);
      }
      const Vec3 p{base.x + x, base.y + y, base.z - away * (c.front - float(r) * c.rowStep.z)};
      // Muted, so the HUD over the stands stays easy to read; the back rows sit in the
      // roof's shadow.
      const float shade = 0.72f - 0.04f * float(r);
      const Rgba8 k({shirt.r * shade, shirt.g * shade, shirt.b * shade, 1});
      const Rgba8 skin(kSkins[(h >> 12) % 4]);
      const float w = c.size.x, hgt = c.size.y * 0.5f;
      b.instances.push_back({p.x, p.y + hgt * 0.5f, p.z, rot.x, rot.y, rot.z, rot.w, w, hgt, 1, 1,
                             0.5f, 0, 0, 0, k.r, k.g, k.b, 255});
      b.instances.push_back({p.x, p.y + hgt * 1.5f, p.z, rot.x, rot.y, rot.z, rot.w, w, hgt, 1, 1,
                             0.5f, 0, 0.5f, 0, skin.r, skin.g, skin.b, 255});
    }
}

namespace {

constexpr float kNetCell = 0.15f;   // a moving net's grid: fine enough for a smooth bulge
constexpr float kNetGather = 1.6f;  // how far strings are drawn in by the push
constexpr float kNetSheen = 1.0f;   // how much whiter the net is where pushed by its give
constexpr float kNetFollow = 0.6f;  // the share of the push the sides and the roof take

// One sheet of a net, from `origin` along the unit axes `a` and `b`, pushed along `out`;
// `follow` is the share of a hit's push it takes.
struct NetSheet {
  Vec3 origin, a, b, out;
  float la, lb, follow;
};

int netCells(float length) {
  return std::max(1, int(std::ceil(length / kNetCell)));
}

std::array<NetSheet, 4> netSheets(const platform::GoalNet& n) {
  const float w = n.size.x, h = n.size.y, d = n.size.z, lo = n.boardHeight, up = h - lo;
  return {{{{-w / 2, lo, d}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, w, up, 1},  // the back takes it all
           {{w / 2, lo, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, d, up, kNetFollow},
           {{-w / 2, lo, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, d, up, kNetFollow},
           {{-w / 2, h, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, w, d, kNetFollow}}};
}

// The push `distance` from the hit, `age` seconds after it, as a share of the net's give:
// a wave runs out from the hit point, swings back a little and dies away, and the net is
// exactly flat again at `settle`.
float netPush(float age, float distance, float settle) {
  constexpr float kSpeed = 4;      // metres a second the wave runs out
  constexpr float kReach = 1.2f;   // metres in which the push falls to a third
  constexpr float kSwing = 15.7f;  // radians a second: two and a half swings a second
  constexpr float kDamp = 0.25f;   // seconds in which a swing falls to a third
  // The first swing's top, so that a full hit pushes the hit point out by the give.
  static const float kPeak = [] {
    const float t = std::atan(kSwing * kDamp) / kSwing;
    return std::sin(kSwing * t) * std::exp(-t / kDamp);
  }();
  const float local = age - distance / kSpeed;
  if (local <= 0 || age >= settle) return 0;
  float swing = std::sin(kSwing * local) * std::exp(-local / kDamp) / kPeak;
  if (swing < 0) swing *= 0.5f;  // a net gives more than it springs back
  const float fade = 1 - (age / settle) * (age / settle);
  return swing * std::exp(-distance / kReach) * fade * fade;
}

// Tied at its edges: a sheet's border never moves, and 0.3 m in it moves freely.
float netTie(float a, float la, float b, float lb) {
  const float s = std::clamp(std::min({a, la - a, b, lb - b}) / 0.3f, 0.0f, 1.0f);
  return s * s * (3 - 2 * s);
}

}  // namespace

void SceneBatch::reserveNets() {
  std::size_t vertices = 0, corners = 0;
  for (const Drawable& d : drawables_)
    if (d.net)
      for (const NetSheet& s : netSheets(*d.net)) {
        const auto na = std::size_t(netCells(s.la)), nb = std::size_t(netCells(s.lb));
        vertices += na * nb * 6;
        corners = std::max(corners, (na + 1) * (nb + 1));
      }
  nets_.vertices.reserve(vertices);
  netGrid_.reserve(corners);
  netCorners_.reserve(corners);
}

// Flat, a sheet is one quad; moving, a grid pushed out along the sheet's outside.
void SceneBatch::addNet(const GameObject& o, const platform::GoalNet& n, float now,
                        TextureSource& textures) {
  if (n.size.x <= 0 || n.size.y <= n.boardHeight || n.size.z <= 0) return;  // nothing to hang
  if (nets_.texture.id == 0 || netPicture_ != n.picture) {
    netPicture_ = n.picture;
    nets_.texture = textures.texture(n.picture);
  }
  const bool moving = n.moving(now);
  const float age = now - n.hitTime, give = n.give * n.strength;
  const float tile = 1 / std::max(1e-3f, n.pictureSize);
  const Vec3 pos = o.position(), scale = o.lossyScale();
  const platform::Quat rot = o.rotation();
  const Rgba8 k(n.color);
  for (const NetSheet& s : netSheets(n)) {
    const int na = moving ? netCells(s.la) : 1, nb = moving ? netCells(s.lb) : 1;
    const float da = s.la / float(na), db = s.lb / float(nb);
    const auto at = [na](int i, int j) {
      return std::size_t(j) * std::size_t(na + 1) + std::size_t(i);
    };
    // Each corner's place on the sheet (along a, along b, out), pushed.
    netGrid_.assign(std::size_t(na + 1) * std::size_t(nb + 1), Vec3{});
    for (int j = 0; j <= nb; ++j)
      for (int i = 0; i <= na; ++i) {
        const float a = da * float(i), b = db * float(j);
        Vec3& c = netGrid_[at(i, j)];
        c = {a, b, 0};
        if (!moving) continue;
        const Vec3 away = s.origin + s.a * a + s.b * b - n.hitPoint;
        const float r = away.length();
        const float push =
            give * s.follow * netTie(a, s.la, b, s.lb) * netPush(age, r, n.settleTime);
        // The strings round the hit are drawn in towards it (never past it), which shows
        // even where the push itself runs straight away from the camera.
        const float in = std::min(0.6f, kNetGather * push / (r + 0.5f));
        c = {a - dot(away, s.a) * in, b - dot(away, s.b) * in, push};
      }
    const auto corner = [&](int i, int j) {
      // Drawn in and sloping away from its rest plane, the sheet shows more strings to an
      // area: more opaque.
      const int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, na);
      const int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, nb);
      const Vec3 ta = (netGrid_[at(i1, j)] - netGrid_[at(i0, j)]) * (1 / (da * float(i1 - i0)));
      const Vec3 tb = (netGrid_[at(i, j1)] - netGrid_[at(i, j0)]) * (1 / (db * float(j1 - j0)));
      const float gathered = std::max(0.25f, ta.x * tb.y - ta.y * tb.x);
      const Vec3 c = netGrid_[at(i, j)];
      // Taut where it is pushed, the net catches the light.
      const float density = std::sqrt(1 + ta.z * ta.z + tb.z * tb.z) / gathered *
                            (1 + kNetSheen * std::abs(c.z) / std::max(1e-3f, n.give));
      const Vec3 l = s.origin + s.a * c.x + s.b * c.y + s.out * c.z;
      const Vec3 p = pos + rot.rotate({l.x * scale.x, l.y * scale.y, l.z * scale.z});
      return Vertex{p.x, p.y, p.z, da * float(i) * tile,       db * float(j) * tile,
                    k.r, k.g, k.b, toByte(n.color.a * density)};
    };
    netCorners_.clear();
    for (int j = 0; j <= nb; ++j)
      for (int i = 0; i <= na; ++i) netCorners_.push_back(corner(i, j));
    for (int j = 0; j < nb; ++j)
      for (int i = 0; i < na; ++i) {
        const Vertex &v00 = netCorners_[at(i, j)], &v10 = netCorners_[at(i + 1, j)],
                     &v11 = netCorners_[at(i + 1, j + 1)], &v01 = netCorners_[at(i, j + 1)];
        nets_.vertices.insert(nets_.vertices.end(), {v00, v10, v11, v00, v11, v01});
      }
  }
}

void SceneBatch::billboard(Vec3 c, float size, Color col) {
  const Vec3 r = view_.right * size, u = view_.up * size;
  quadInto(effects_, c - r - u, c + r - u, c + r + u, c - r + u, {0, 0, 1, 1}, col);
}

namespace {

// The same numbers from the same seed, so an effect looks the same each time it plays.
struct SeededDraws {
  std::uint32_t h;
  explicit SeededDraws(unsigned seed) : h(seed * 2654435761u + 12345u) {}
  float next() {
    h = h * 1664525u + 1013904223u;
    return float(h >> 8) / float(1 << 24);
  }
  float in(float a, float b) { return a + (b - a) * next(); }
  Vec3 direction() {  // uniform over the sphere
    const float th = next() * kTurn, z = in(-1, 1), r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(th), r * std::sin(th), z};
  }
  static constexpr float kTurn = 6.2831853f;
};

platform::Quat turn(Vec3 axis, float radians) {
  const float s = std::sin(radians / 2);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians / 2)};
}

Color shaded(Color c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

}  // namespace

void SceneBatch::solid(MeshBatch& b, Vec3 p, platform::Quat q, Vec3 size, Color c, float lit) {
  const Rgba8 k(c);
  b.extent = std::max({b.extent, size.x, size.y});
  b.instances.push_back({p.x, p.y, p.z, q.x, q.y, q.z, q.w, size.x, size.y, size.z, 1, 1, 0, 0, lit,
                         k.r, k.g, k.b, k.a});
}

// Particles are simulated from their seed, so the same effect looks the same each time.
void SceneBatch::addParticles(const GameObject& o, const platform::ParticleSystem& ps, float now,
                              TextureSource& textures) {
  using Kind = platform::ParticleSystem::Kind;
  if (!ps.isPlaying(now)) return;
  const float age = now - ps.startTime;
  if (ps.kind == Kind::Grass) return addGrass(o, ps, age, textures);
  if (ps.kind == Kind::Dust) return addDust(o, ps, age, textures);
  if (ps.kind == Kind::Confetti) return addConfetti(o, ps, age, textures);
  const float life = std::max(0.05f, ps.duration);
  SeededDraws draw(ps.seed);
  const Vec3 origin = o.position();
  const bool firework = ps.kind == Kind::Firework;
  const float gravity = firework ? 2.0f : 0.6f;
  // Fireworks slow down as they spread, so a burst keeps its round shape.
  const float travel = firework ? (1 - std::exp(-2.5f * age)) / 2.5f : age;
  for (int i = 0; i < ps.burstCount; ++i) {
    const float th = draw.next() * SeededDraws::kTurn, ph = std::acos(1 - 2 * draw.next());
    const Vec3 dir{std::sin(ph) * std::cos(th), std::cos(ph), std::sin(ph) * std::sin(th)};
    const float speed = ps.startSpeed * (0.6f + 0.4f * draw.next());
    const Vec3 p = origin + dir * (speed * travel) + Vec3{0, -0.5f * gravity * age * age, 0};
    Color c = ps.startColor;
    c.a *= std::max(0.0f, 1 - age / life);
    billboard(p, ps.startSize * (firework ? 1 : 1 + age), c);
  }
}

// Blades (startColor) and clods of earth flicked up ahead of the object and to its sides all
// through the effect, each on a short spinning arc that shrinks away as it falls.
void SceneBatch::addGrass(const GameObject& o, const platform::ParticleSystem& ps, float age,
                          TextureSource& textures) {
  static constexpr Color kEarth{0.34f, 0.24f, 0.14f, 1};
  MeshBatch& b =
      batch(textures.texture(""), platform::MeshKind::Quad, platform::BlendMode::Opaque, false);
  b.instances.reserve(b.instances.size() + std::size_t(std::max(0, ps.burstCount)));
  const float life = std::max(0.05f, ps.duration);
  const float flight = std::min(0.45f, life * 0.6f), emitting = life - flight;
  const Vec3 origin = o.position();
  const platform::Quat facing = o.rotation();
  SeededDraws draw(ps.seed);
  for (int i = 0; i < ps.burstCount; ++i) {
    // Every draw is made whether the bit shows or not, so each keeps its own numbers.
    const float t = age - draw.in(0, emitting);
    const bool clod = draw.next() < 0.3f;
    const Vec3 dir =
        facing.rotate({draw.in(-1.0f, 1.0f), draw.in(0.5f, 1.1f), draw.in(0.3f, 1.1f)});
    const float speed = ps.startSpeed * draw.in(0.6f, 1.0f);
    const Vec3 axis = draw.direction();
    const float spin = draw.in(10, 22), phase = draw.in(0, SeededDraws::kTurn);
    const float tone = draw.in(0.75f, 1.3f);
    if (t < 0 || t >= flight) continue;
    const float gravity = clod ? 9.8f : 6.0f;  // a blade drifts a little
    const Vec3 p = origin + dir * (speed * t) + Vec3{0, -0.5f * gravity * t * t, 0};
    if (p.y < origin.y - 0.05f) continue;  // back in the grass
    const float shrink = std::min(1.0f, (flight - t) / (0.35f * flight));
    const float s = ps.startSize * shrink;
    const Vec3 size = clod ? Vec3{s * 0.45f, s * 0.45f, 1} : Vec3{s * 0.28f, s, 1};
    // In their own colours: lit, a blade edge-on to the light would go as dark as the turf.
    solid(b, p, turn(axis, phase + spin * t), size, shaded(clod ? kEarth : ps.startColor, tone), 0);
  }
}

// A soft cloud (startColor) billowing out low round the object, slowing as it spreads,
// rising a little and thinning out.
void SceneBatch::addDust(const GameObject& o, const platform::ParticleSystem& ps, float age,
                         TextureSource& textures) {
  MeshBatch& b =
      batch(textures.texture("glow"), platform::MeshKind::Quad, platform::BlendMode::Alpha, false);
  b.instances.reserve(b.instances.size() + std::size_t(std::max(0, ps.burstCount)));
  const float life = std::max(0.05f, ps.duration), u = age / life;
  const Vec3 origin = o.position();
  const float travel = (1 - std::exp(-4 * age)) / 4;
  SeededDraws draw(ps.seed);
  for (int i = 0; i < ps.burstCount; ++i) {
    const float th = draw.next() * SeededDraws::kTurn;
    const Vec3 dir{std::cos(th), draw.in(0.05f, 0.45f), std::sin(th)};
    const float speed = ps.startSpeed * draw.in(0.45f, 1.0f);
    const float size = ps.startSize * draw.in(0.7f, 1.25f) * (1 + 1.6f * u);
    const float roll = draw.in(0, SeededDraws::kTurn) + draw.in(-1.5f, 1.5f) * age;
    const float tone = draw.in(0.85f, 1.1f);
    const Vec3 p = origin + dir * (speed * travel) + Vec3{0, 0.3f * age, 0};
    Color c = shaded(ps.startColor, tone);
    c.a *= (1 - u) * (1 - u) * std::min(1.0f, age * 30 + 0.3f);
    solid(b, p, look_ * turn({0, 0, 1}, roll), {size, size, 1}, c, 0);
  }
}

// Paper bits in the palette's colours, shot up and inwards from two cannons `spread` apart
// at either side of the object in the first part of the effect; the air soon stops them and
// each sinks at its own pace, swaying and tumbling, and shrinks away at the end.
void SceneBatch::addConfetti(const GameObject& o, const platform::ParticleSystem& ps, float age,
                             TextureSource& textures) {
  Color colours[std::extent_v<decltype(ps.palette)>];
  std::size_t n = 0;
  for (const Color& c : ps.palette)
    if (c.a > 0) colours[n++] = c;
  if (n == 0) colours[n++] = ps.startColor;
  MeshBatch& b =
      batch(textures.texture(""), platform::MeshKind::Quad, platform::BlendMode::Opaque, false);
  b.instances.reserve(b.instances.size() + std::size_t(std::max(0, ps.burstCount)));
  const float life = std::max(0.05f, ps.duration);
  const float fading = std::min(1.0f, (life - age) / (0.15f * life));
  constexpr float kDrag = 1.6f;
  const Vec3 origin = o.position();
  const platform::Quat facing = o.rotation();
  SeededDraws draw(ps.seed);
  for (int i = 0; i < ps.burstCount; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const float t = age - draw.in(0, 0.3f * life);
    const Vec3 from =
        origin + facing.rotate({side * ps.spread / 2, 0, draw.in(-0.3f, 0.3f) * ps.spread});
    const Vec3 v0 = facing.rotate({-side * draw.in(0.15f, 1.0f), 1, draw.in(-0.25f, 0.25f)}) *
                    (ps.startSpeed * draw.in(0.7f, 1.05f));
    const float fall = draw.in(0.9f, 1.5f);
    const float sway = draw.in(0.1f, 0.35f), rate = draw.in(2, 4), swayPhase = draw.in(0, 6.3f);
    const Vec3 axis = draw.direction();
    const float spin = draw.in(4, 10), phase = draw.in(0, SeededDraws::kTurn);
    const Color& colour = colours[std::size_t(draw.next() * float(n)) % n];
    if (t < 0) continue;
    // With drag the bit's speed goes from its launch to its own slow fall.
    const float slowed = (1 - std::exp(-kDrag * t)) / kDrag;
    const Vec3 fallV{0, -fall, 0};
    Vec3 p = from + fallV * t + (v0 - fallV) * slowed;
    p.x += sway * (1 - std::exp(-kDrag * t)) * std::sin(rate * t + swayPhase);
    const float s = ps.startSize * fading;
    // Half lit: the paper flickers as it turns, but its unlit side keeps its colour.
    solid(b, p, turn(axis, phase + spin * t), {s, s * 0.6f, 1}, colour, 0.5f);
  }
}

void SceneBatch::addTrail(const GameObject& o, const platform::Trail& t, float now) {
  auto& st = trails_[&t];
  if (t.clears != st.clears) st.points.clear(), st.clears = t.clears;
  if (t.emitting) st.points.emplace_back(o.position(), now);
  std::size_t old = 0;
  while (old < st.points.size() && now - st.points[old].second > t.time) ++old;
  st.points.erase(st.points.begin(), st.points.begin() + std::ptrdiff_t(old));
  if (st.points.size() < 2 || t.time <= 0) return;
  const Rgba8 k(t.color);
  for (std::size_t i = 1; i < st.points.size(); ++i) {
    const Vec3 a = st.points[i - 1].first, b = st.points[i].first;
    const float fa = 1 - (now - st.points[i - 1].second) / t.time;
    const float fb = 1 - (now - st.points[i].second) / t.time;
    const Vec3 w = view_.up * (t.width * 0.5f);
    const std::uint8_t aa = toByte(t.color.a * fa), ab = toByte(t.color.a * fb);
    // The glow picture's middle column: bright along the trail's axis, soft at its edges.
    const Vec3 a0 = a - w * fa, a1 = a + w * fa, b0 = b - w * fb, b1 = b + w * fb;
    const Vertex va0{a0.x, a0.y, a0.z, 0.5f, 0, k.r, k.g, k.b, aa},
        va1{a1.x, a1.y, a1.z, 0.5f, 1, k.r, k.g, k.b, aa},
        vb0{b0.x, b0.y, b0.z, 0.5f, 0, k.r, k.g, k.b, ab},
        vb1{b1.x, b1.y, b1.z, 0.5f, 1, k.r, k.g, k.b, ab};
    effects_.insert(effects_.end(), {va0, vb0, vb1, va0, vb1, va1});
  }
}

}  // namespace interactive
