#include "backends/interactive/Renderer.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

#include "backends/interactive/TextLayout.h"
#include "content/Pictures.h"

namespace interactive {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kFontBakePx = 56;
constexpr int kAtlasSize = 1024;

struct Vertex {
  float x, y, z, u, v;
  std::uint8_t r, g, b, a;
};

std::uint8_t toByte(float f) {
  return std::uint8_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Column-major 4x4.
struct Mat4 {
  std::array<float, 16> m{};
  static Mat4 identity() {
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
  }
  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
        r.m[c * 4 + row] = s;
      }
    return r;
  }
};

// Left-handed perspective: the camera looks along its local +z.
Mat4 perspective(float fovYDeg, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovYDeg * 3.14159265f / 360.0f);
  Mat4 r;
  r.m[0] = t / aspect, r.m[5] = t;
  r.m[10] = (f + n) / (f - n), r.m[11] = 1;
  r.m[14] = -2 * f * n / (f - n);
  return r;
}

Mat4 ortho(float w, float h) {
  Mat4 r = Mat4::identity();
  r.m[0] = 2 / w, r.m[5] = 2 / h, r.m[10] = -1;
  r.m[12] = -1, r.m[13] = -1;
  return r;
}

// World-to-view: the inverse of the camera's rigid transform.
Mat4 viewOf(const GameObject& cam) {
  const platform::Quat inv = cam.rotation().inverse();
  const Vec3 p = cam.position();
  const Vec3 ax = inv.rotate({1, 0, 0}), ay = inv.rotate({0, 1, 0}), az = inv.rotate({0, 0, 1});
  Mat4 r = Mat4::identity();
  r.m[0] = ax.x, r.m[1] = ax.y, r.m[2] = ax.z;
  r.m[4] = ay.x, r.m[5] = ay.y, r.m[6] = ay.z;
  r.m[8] = az.x, r.m[9] = az.y, r.m[10] = az.z;
  const Vec3 t = inv.rotate(-p);
  r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
  return r;
}

struct MeshVertex {
  Vec3 p, n;
  Vec2 uv;
};
using Mesh = std::vector<MeshVertex>;  // triangles

void quadInto(Mesh& m, Vec3 o, Vec3 u, Vec3 v, Vec3 n) {
  const MeshVertex a{o, n, {0, 0}}, b{o + u, n, {1, 0}}, c{o + u + v, n, {1, 1}},
      d{o + v, n, {0, 1}};
  m.insert(m.end(), {a, b, c, a, c, d});
}

// Closed meshes are drawn with their back faces culled, so every triangle must wind the
// same way seen from outside: counter-clockwise on screen, which in this left-handed world
// (x right, y up, z away from the camera) means cross(b - a, c - a) points inwards.
Mesh oriented(Mesh m) {
  for (std::size_t i = 0; i + 2 < m.size(); i += 3) {
    const Vec3 e1 = m[i + 1].p - m[i].p, e2 = m[i + 2].p - m[i].p;
    const Vec3 c{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const Vec3 n = m[i].n + m[i + 1].n + m[i + 2].n;
    if (c.x * n.x + c.y * n.y + c.z * n.z > 0) std::swap(m[i + 1], m[i + 2]);
  }
  return m;
}

Mesh makeBox() {
  Mesh m;
  const float h = 0.5f;
  quadInto(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // front (faces -z)
  quadInto(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  quadInto(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
  quadInto(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
  quadInto(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  quadInto(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
  return m;
}

// Pictures wrap around spheres: u runs once round (the middle, u = 0.5, faces -z, towards
// whoever the figure faces), v from the bottom pole to the top one.
Mesh makeSphere() {
  Mesh m;
  const int rings = 8, segs = 12;
  auto at = [](int ring, int seg) {
    const float u = float(seg) / segs, v = 1 - float(ring) / rings;
    const float th = 3.14159265f * float(ring) / rings, a = 6.2831853f * (u - 0.5f);
    const Vec3 n{std::sin(th) * std::sin(a), std::cos(th), -std::sin(th) * std::cos(a)};
    return MeshVertex{n * 0.5f, n, {u, v}};
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segs; ++s) {
      const auto a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
      m.insert(m.end(), {a, b, c, a, c, d});
    }
  return m;
}

Mesh makeCylinder() {
  Mesh m;
  const int segs = 14;
  for (int s = 0; s < segs; ++s) {
    const float a0 = 6.2831853f * s / segs, a1 = 6.2831853f * (s + 1) / segs;
    const Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    const MeshVertex b0{n0 * 0.5f + Vec3{0, -0.5f, 0}, n0, {float(s) / segs, 0}};
    const MeshVertex b1{n1 * 0.5f + Vec3{0, -0.5f, 0}, n1, {float(s + 1) / segs, 0}};
    const MeshVertex t0{n0 * 0.5f + Vec3{0, 0.5f, 0}, n0, {float(s) / segs, 1}};
    const MeshVertex t1{n1 * 0.5f + Vec3{0, 0.5f, 0}, n1, {float(s + 1) / segs, 1}};
    m.insert(m.end(), {b0, b1, t1, b0, t1, t0});
    const MeshVertex ct{{0, 0.5f, 0}, {0, 1, 0}, {0.5f, 0.5f}},
        cb{{0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0.5f}};
    MeshVertex tt0 = t0, tt1 = t1, bb0 = b0, bb1 = b1;
    tt0.n = tt1.n = {0, 1, 0}, bb0.n = bb1.n = {0, -1, 0};
    m.insert(m.end(), {ct, tt1, tt0, cb, bb0, bb1});
  }
  return m;
}

Mesh makePlane() {  // unit square in XZ, facing up
  Mesh m;
  quadInto(m, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  return m;
}

Mesh makeQuad() {  // unit square in XY, facing -z
  Mesh m;
  quadInto(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return m;
}

GLuint compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    std::fprintf(stderr, "dragflick: shader error: %s\n", log);
  }
  return s;
}

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vUv = aUv;
  vColor = aColor;
})";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
  oColor = texture(uTex, vUv) * vColor;
})";

// Meshes are drawn instanced: the mesh's vertices stay on the GPU and each object is one
// instance (position, rotation, scale, texture placement, colour), so a frame uploads a
// few kilobytes however many figures are on the pitch.
constexpr const char* kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 iPos;
layout(location = 4) in vec4 iRot;
layout(location = 5) in vec3 iScale;
layout(location = 6) in vec4 iUv;
layout(location = 7) in float iLit;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uLight;
out vec2 vUv;
out vec4 vColor;
vec3 rotateBy(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 p = iPos + rotateBy(iRot, aPos * iScale);
  vec3 n = normalize(rotateBy(iRot, aNormal / max(abs(iScale), vec3(1e-4))));
  float l = mix(1.0, 0.55 + 0.5 * max(0.0, dot(n, uLight)), iLit);
  gl_Position = uViewProj * vec4(p, 1.0);
  vUv = aUv * iUv.xy + iUv.zw;
  vColor = vec4(min(iColor.rgb * l, vec3(1.0)), iColor.a);
})";

// Opaque pictures with holes (the net): the holes are cut out rather than blended.
constexpr const char* kMeshCutFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
  oColor = texture(uTex, vUv) * vColor;
  if (oColor.a < 0.5) discard;
})";

struct Instance {
  float px, py, pz;
  float qx, qy, qz, qw;
  float sx, sy, sz;
  float us, vs, uo, vo;
  float lit;
  std::uint8_t r, g, b, a;
};
static_assert(sizeof(Instance) == 64);

GLuint link(const char* vs, const char* fs) {
  GLuint p = glCreateProgram();
  const GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    std::fprintf(stderr, "dragflick: shader link error: %s\n", log);
  }
  glDeleteShader(v);
  glDeleteShader(f);
  return p;
}

struct AtlasRegion {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct Glyphs {
  std::array<stbtt_bakedchar, TextLayout::kCharCount> chars{};
  int x0 = 0, y0 = 0;                // where the baked bitmap sits in the atlas
  std::optional<TextLayout> layout;  // measures with the baked advances; none: no font
};

}  // namespace

struct Renderer::Impl {
  GLuint program = 0, vao = 0, vbo = 0;  // immediate vertices: UI, particles, trails
  GLint viewProjLoc = -1;
  // Instanced meshes: one program without and one with cut-out holes.
  struct MeshProgram {
    GLuint id = 0;
    GLint viewProj = -1, light = -1;
  };
  std::array<MeshProgram, 2> meshPrograms;
  std::array<GLuint, 5> meshVao{}, meshVbo{};
  std::array<GLsizei, 5> meshVertices{};
  GLuint instanceVbo = 0;
  GLuint atlas = 0;
  std::unordered_map<std::string, AtlasRegion> regions;
  AtlasRegion white;
  Glyphs glyphs;
  struct Texture3d {
    GLuint id = 0;
    bool holes = false;  // some pixels are transparent
  };
  std::unordered_map<std::string, Texture3d> textures3d;
  struct Batch {
    Texture3d texture;
    platform::MeshKind mesh;
    platform::BlendMode blend;
    bool cull;         // closed, opaque and not mirrored: its back faces never show
    float extent = 0;  // the largest instance: big backgrounds draw after what hides them
    std::vector<Instance> instances;
  };
  std::vector<Batch> batches;   // reused frame to frame
  std::vector<Vertex> effects;  // particles and trails, additive
  std::vector<Vertex> ui;
  struct TrailState {
    std::vector<std::pair<Vec3, float>> points;
  };
  std::unordered_map<const platform::Trail*, TrailState> trails;
  Vec3 cameraPos{}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};

  // What the scene holds to draw, found once and again whenever objects are added (the
  // game makes its objects up front and never destroys them).
  struct Drawable {
    const GameObject* object;
    const platform::MeshRenderer* mesh;
    const platform::ParticleSystem* particles;
    const platform::Trail* trail;
    std::string textureId;  // the picture last seen on `mesh`, and its texture
    Texture3d texture;
  };
  std::vector<Drawable> drawables;
  std::vector<const platform::Camera*> cameras;
  std::size_t scannedObjects = 0;

  explicit Impl(std::span<const unsigned char> ttf) {
    program = link(kVertexShader, kFragmentShader);
    viewProjLoc = glGetUniformLocation(program, "uViewProj");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));

    const char* fragments[2] = {kFragmentShader, kMeshCutFragmentShader};
    for (int i = 0; i < 2; ++i) {
      MeshProgram& mp = meshPrograms[std::size_t(i)];
      mp.id = link(kMeshVertexShader, fragments[i]);
      mp.viewProj = glGetUniformLocation(mp.id, "uViewProj");
      mp.light = glGetUniformLocation(mp.id, "uLight");
    }
    glGenBuffers(1, &instanceVbo);
    const std::array<Mesh, 5> meshes = {oriented(makeBox()), oriented(makeSphere()),
                                        oriented(makeCylinder()), makePlane(), makeQuad()};
    glGenVertexArrays(5, meshVao.data());
    glGenBuffers(5, meshVbo.data());
    for (std::size_t k = 0; k < meshes.size(); ++k) {
      glBindVertexArray(meshVao[k]);
      glBindBuffer(GL_ARRAY_BUFFER, meshVbo[k]);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(meshes[k].size() * sizeof(MeshVertex)),
                   meshes[k].data(), GL_STATIC_DRAW);
      meshVertices[k] = GLsizei(meshes[k].size());
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, p)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, n)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
      for (GLuint loc = 3; loc <= 8; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
      }
      pointInstances();
    }
    glBindVertexArray(0);
    buildAtlas(ttf);
  }

  // The per-instance attributes of the bound VAO, always from the start of the instance
  // buffer: a software renderer compiles its vertex fetch for each layout it sees, so the
  // offsets must not change from draw to draw (each batch is uploaded on its own instead).
  void pointInstances() {
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, px)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, qx)));
    glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, sx)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, us)));
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, lit)));
    glVertexAttribPointer(8, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Instance),
                          at(offsetof(Instance, r)));
  }

  void rescan(const platform::Engine& engine) {
    if (engine.objects().size() == scannedObjects) return;
    scannedObjects = engine.objects().size();
    drawables.clear();
    cameras.clear();
    for (const auto& o : engine.objects()) {
      const auto* m = o->getComponent<platform::MeshRenderer>();
      const auto* p = o->getComponent<platform::ParticleSystem>();
      const auto* t = o->getComponent<platform::Trail>();
      if (m || p || t) drawables.push_back({o.get(), m, p, t, {}, {}});
      if (const auto* c = o->getComponent<platform::Camera>()) cameras.push_back(c);
    }
  }

  // Every UI picture and the font share one texture so the whole UI is one draw call.
  void buildAtlas(std::span<const unsigned char> ttf) {
    std::vector<std::uint8_t> px(std::size_t(kAtlasSize) * kAtlasSize * 4, 0);
    int x = 0, y = 0, rowH = 0;
    auto place = [&](int w, int h, int& ox, int& oy) {
      if (x + w + 2 > kAtlasSize) x = 0, y += rowH + 2, rowH = 0;
      ox = x, oy = y;
      x += w + 2, rowH = std::max(rowH, h);
      return oy + h <= kAtlasSize;
    };
    auto regionOf = [](int ox, int oy, int w, int h) {
      const float s = 1.0f / kAtlasSize;
      // Half-texel inset so linear filtering never bleeds from a neighbour.
      return AtlasRegion{(ox + 0.5f) * s, (oy + 0.5f) * s, (ox + w - 0.5f) * s,
                         (oy + h - 0.5f) * s};
    };
    // Font first: a 1024x512 alpha bitmap.
    if (!ttf.empty()) {
      std::vector<unsigned char> bitmap(1024 * 512);
      if (stbtt_BakeFontBitmap(ttf.data(), 0, kFontBakePx, bitmap.data(), 1024, 512,
                               TextLayout::kFirstChar, TextLayout::kCharCount,
                               glyphs.chars.data()) > 0 &&
          place(1024, 512, glyphs.x0, glyphs.y0)) {
        for (int j = 0; j < 512; ++j)
          for (int i = 0; i < 1024; ++i) {
            std::uint8_t* d = &px[(std::size_t(glyphs.y0 + j) * kAtlasSize + glyphs.x0 + i) * 4];
            d[0] = d[1] = d[2] = 255, d[3] = bitmap[std::size_t(j) * 1024 + i];
          }
        TextLayout::Advances advances{};
        for (std::size_t i = 0; i < advances.size(); ++i) advances[i] = glyphs.chars[i].xadvance;
        glyphs.layout.emplace(advances, kFontBakePx);
      }
    }
    // The UI's pictures; those only the scene uses (pitch, stands, kits, faces) are not here.
    std::vector<std::string> ids = {"white",      "lock",       "button",    "panel",
                                    "radial",     "icon/pause", "icon/rate", "icon/back",
                                    "icon/close", "ball",       "glow"};
    for (int i = 0; i < 16; ++i) ids.push_back(content::flagPicture(i));
    for (int i = 0; i < 3; ++i) ids.push_back(content::medalPicture(i));
    for (const auto& id : ids) {
      const content::Picture p = content::makePicture(id);
      int ox, oy;
      if (!place(p.width, p.height, ox, oy)) {
        std::fprintf(stderr, "dragflick: warning: the UI atlas is full; %s is drawn plain\n",
                     id.c_str());
        continue;
      }
      for (int j = 0; j < p.height; ++j)
        std::copy_n(&p.rgba[std::size_t(j) * p.width * 4], p.width * 4,
                    &px[(std::size_t(oy + j) * kAtlasSize + ox) * 4]);
      regions[id] = regionOf(ox, oy, p.width, p.height);
    }
    white = regions["white"];
    glGenTextures(1, &atlas);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  AtlasRegion region(const std::string& id) const {
    if (id.empty()) return white;
    auto it = regions.find(id);
    return it == regions.end() ? white : it->second;
  }

  // The mip levels are averaged here rather than by glGenerateMipmap, which on a software
  // renderer first compiles shaders for it: a tenth of a second before the first frame.
  static void uploadWithMipmaps(const content::Picture& p) {
    std::vector<std::uint8_t> level = p.rgba, next;
    int w = p.width, h = p.height;
    for (int l = 0;; ++l) {
      glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
      if (w == 1 && h == 1) break;
      const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
      next.assign(std::size_t(nw) * nh * 4, 0);
      for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x)
          for (int c = 0; c < 4; ++c) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            auto at = [&](int xx, int yy) {
              return int(level[(std::size_t(yy) * w + xx) * 4 + c]);
            };
            next[(std::size_t(y) * nw + x) * 4 + c] =
                std::uint8_t((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
          }
      level.swap(next);
      w = nw, h = nh;
    }
  }

  // 3D pictures tile, so each gets its own repeating texture.
  Texture3d texture3d(const std::string& id) {
    const std::string& key = id.empty() ? kWhiteId : id;
    auto it = textures3d.find(key);
    if (it != textures3d.end()) return it->second;
    const content::Picture p = content::makePicture(key);
    Texture3d t;
    for (std::size_t i = 3; i < p.rgba.size() && !t.holes; i += 4) t.holes = p.rgba[i] < 128;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    uploadWithMipmaps(p);
    // Bilinear within the nearest mip level: nearly as smooth as trilinear, and much cheaper
    // on a software renderer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p.width <= 8 ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures3d.emplace(key, t);
    return t;
  }
  static inline const std::string kWhiteId = "white";

  Batch& batch(Texture3d tex, platform::MeshKind mesh, platform::BlendMode blend, bool cull) {
    for (auto& b : batches)
      if (b.texture.id == tex.id && b.mesh == mesh && b.blend == blend && b.cull == cull) return b;
    batches.push_back({tex, mesh, blend, cull, 0, {}});
    batches.back().instances.reserve(64);
    return batches.back();
  }

  void addMesh(Drawable& d) {
    const platform::MeshRenderer& r = *d.mesh;
    const GameObject& o = *d.object;
    const auto& mat = r.material;
    if (d.texture.id == 0 || d.textureId != mat.mainTexture) {
      d.textureId = mat.mainTexture;
      d.texture = texture3d(mat.mainTexture);
    }
    const Vec3 pos = o.position(), scale = o.lossyScale();
    const platform::Quat rot = o.rotation();
    const bool closed = r.mesh == platform::MeshKind::Box || r.mesh == platform::MeshKind::Sphere ||
                        r.mesh == platform::MeshKind::Cylinder;
    const bool cull =
        closed && mat.blend == platform::BlendMode::Opaque && scale.x * scale.y * scale.z > 0;
    Batch& b = batch(d.texture, r.mesh, mat.blend, cull);
    b.extent = std::max({b.extent, std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    b.instances.push_back(
        {pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, rot.w, scale.x, scale.y, scale.z,
         mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y,
         mat.blend == platform::BlendMode::Opaque ? 1.0f : 0.0f, toByte(mat.color.r),
         toByte(mat.color.g), toByte(mat.color.b), toByte(mat.color.a)});
  }

  void billboard(std::vector<Vertex>& out, Vec3 c, float size, Color col) {
    const Vec3 r = cameraRight * size, u = cameraUp * size;
    const Vec3 a = c - r - u, b = c + r - u, d = c + r + u, e = c - r + u;
    const std::uint8_t R = toByte(col.r), G = toByte(col.g), B = toByte(col.b), A = toByte(col.a);
    const Vertex va{a.x, a.y, a.z, 0, 0, R, G, B, A}, vb{b.x, b.y, b.z, 1, 0, R, G, B, A},
        vd{d.x, d.y, d.z, 1, 1, R, G, B, A}, ve{e.x, e.y, e.z, 0, 1, R, G, B, A};
    out.insert(out.end(), {va, vb, vd, va, vd, ve});
  }

  // Particles are simulated from their seed, so the same effect looks the same each time.
  void addParticles(const GameObject& o, const platform::ParticleSystem& ps, float now) {
    if (!ps.isPlaying(now)) return;
    const float age = now - ps.startTime;
    const float life = std::max(0.05f, ps.duration);
    std::uint32_t h = ps.seed * 2654435761u + 12345u;
    auto rnd = [&h] {
      h = h * 1664525u + 1013904223u;
      return float(h >> 8) / float(1 << 24);
    };
    const Vec3 origin = o.position();
    const bool firework = ps.kind == platform::ParticleSystem::Kind::Firework;
    const float gravity = firework ? 2.0f : 0.6f;
    // Fireworks slow down as they spread, so a burst keeps its round shape.
    const float travel = firework ? (1 - std::exp(-2.5f * age)) / 2.5f : age;
    for (int i = 0; i < ps.burstCount; ++i) {
      const float th = rnd() * 6.2831853f, ph = std::acos(1 - 2 * rnd());
      const Vec3 dir{std::sin(ph) * std::cos(th), std::cos(ph), std::sin(ph) * std::sin(th)};
      const float speed = ps.startSpeed * (0.6f + 0.4f * rnd());
      const Vec3 p = origin + dir * (speed * travel) + Vec3{0, -0.5f * gravity * age * age, 0};
      Color c = ps.startColor;
      c.a *= std::max(0.0f, 1 - age / life);
      billboard(effects, p, ps.startSize * (firework ? 1 : 1 + age), c);
    }
  }

  void addTrail(const GameObject& o, const platform::Trail& t, float now) {
    auto& st = trails[&t];
    if (t.clearRequested) st.points.clear();
    if (t.emitting) st.points.emplace_back(o.position(), now);
    std::size_t old = 0;
    while (old < st.points.size() && now - st.points[old].second > t.time) ++old;
    st.points.erase(st.points.begin(), st.points.begin() + std::ptrdiff_t(old));
    if (st.points.size() < 2 || t.time <= 0) return;
    for (std::size_t i = 1; i < st.points.size(); ++i) {
      const Vec3 a = st.points[i - 1].first, b = st.points[i].first;
      const float fa = 1 - (now - st.points[i - 1].second) / t.time;
      const float fb = 1 - (now - st.points[i].second) / t.time;
      const Vec3 w = cameraUp * (t.width * 0.5f);
      const std::uint8_t R = toByte(t.color.r), G = toByte(t.color.g), B = toByte(t.color.b);
      // The glow picture's middle column: bright along the trail's axis, soft at its edges.
      const Vertex a0{(a - w * fa).x,        (a - w * fa).y, (a - w * fa).z, 0.5f, 0, R, G, B,
                      toByte(t.color.a * fa)};
      const Vertex a1{(a + w * fa).x,        (a + w * fa).y, (a + w * fa).z, 0.5f, 1, R, G, B,
                      toByte(t.color.a * fa)};
      const Vertex b0{(b - w * fb).x,        (b - w * fb).y, (b - w * fb).z, 0.5f, 0, R, G, B,
                      toByte(t.color.a * fb)};
      const Vertex b1{(b + w * fb).x,        (b + w * fb).y, (b + w * fb).z, 0.5f, 1, R, G, B,
                      toByte(t.color.a * fb)};
      effects.insert(effects.end(), {a0, b0, b1, a0, b1, a1});
    }
  }

  // --- UI ---
  void uiQuad(float x0, float y0, float x1, float y1, AtlasRegion r, Color c) {
    const std::uint8_t R = toByte(c.r), G = toByte(c.g), B = toByte(c.b), A = toByte(c.a);
    const Vertex a{x0, y0, 0, r.u0, r.v0, R, G, B, A}, b{x1, y0, 0, r.u1, r.v0, R, G, B, A},
        d{x1, y1, 0, r.u1, r.v1, R, G, B, A}, e{x0, y1, 0, r.u0, r.v1, R, G, B, A};
    ui.insert(ui.end(), {a, b, d, a, d, e});
  }

  void uiImage(const platform::Rect& rc, const platform::Image& img, Color c) {
    const AtlasRegion r = region(img.picture);
    const float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
    using Fill = platform::Image::Fill;
    if (img.fill == Fill::Horizontal || img.fill == Fill::Vertical) {
      const bool h = img.fill == Fill::Horizontal;
      AtlasRegion cut = r;
      (h ? cut.u1 : cut.v1) = (h ? r.u0 + (r.u1 - r.u0) * amount : r.v0 + (r.v1 - r.v0) * amount);
      uiQuad(rc.x, rc.y, h ? rc.x + rc.w * amount : rc.x + rc.w,
             h ? rc.y + rc.h : rc.y + rc.h * amount, cut, c);
      return;
    }
    if (img.fill == Fill::Radial360 && amount < 1) {
      // Clockwise from the top, as a clock runs down.
      const int steps = std::max(1, int(48 * amount));
      const float cx = rc.x + rc.w / 2, cy = rc.y + rc.h / 2;
      const std::uint8_t R = toByte(c.r), G = toByte(c.g), B = toByte(c.b), A = toByte(c.a);
      auto at = [&](float a) {
        const float dx = std::sin(a), dy = std::cos(a);
        const float k = 0.5f / std::max(std::abs(dx), std::abs(dy));  // to the square's edge
        return Vertex{cx + dx * k * rc.w,
                      cy + dy * k * rc.h,
                      0,
                      r.u0 + (r.u1 - r.u0) * (0.5f + dx * k),
                      r.v0 + (r.v1 - r.v0) * (0.5f + dy * k),
                      R,
                      G,
                      B,
                      A};
      };
      const Vertex centre{cx, cy, 0, (r.u0 + r.u1) / 2, (r.v0 + r.v1) / 2, R, G, B, A};
      for (int i = 0; i < steps; ++i) {
        const float a0 = 6.2831853f * amount * i / steps,
                    a1 = 6.2831853f * amount * (i + 1) / steps;
        ui.insert(ui.end(), {centre, at(a0), at(a1)});
      }
      return;
    }
    uiQuad(rc.x, rc.y, rc.x + rc.w, rc.y + rc.h, r, c);
  }

  void uiText(const platform::Rect& rc, const std::string& text, float fontSize,
              platform::Label::Align align, Color c) {
    if (!glyphs.layout || text.empty()) return;
    // A caption too long for its rect shrinks to fit rather than spill.
    const float size = glyphs.layout->fitSize(text, fontSize, rc.w);
    const float scale = size / kFontBakePx;
    const float w = glyphs.layout->width(text, size);
    float x = align == platform::Label::Align::Left    ? rc.x
              : align == platform::Label::Align::Right ? rc.x + rc.w - w
                                                       : rc.x + (rc.w - w) / 2;
    const float baseline = rc.y + rc.h / 2 - kFontBakePx * scale * 0.35f;
    const float s = 1.0f / kAtlasSize;
    for (unsigned char ch : text) {
      if (ch < TextLayout::kFirstChar || ch >= TextLayout::kFirstChar + TextLayout::kCharCount)
        continue;
      const stbtt_bakedchar& g = glyphs.chars[ch - TextLayout::kFirstChar];
      const float gx0 = x + g.xoff * scale, gx1 = gx0 + (g.x1 - g.x0) * scale;
      const float gy1 = baseline - g.yoff * scale, gy0 = gy1 - (g.y1 - g.y0) * scale;
      // The baked bitmap is top-down; the atlas rows are bottom-up in GL.
      const AtlasRegion r{(glyphs.x0 + g.x0) * s, (glyphs.y0 + g.y1) * s, (glyphs.x0 + g.x1) * s,
                          (glyphs.y0 + g.y0) * s};
      uiQuad(gx0, gy0, gx1, gy1, r, c);
      x += g.xadvance * scale;
    }
  }

  void uiNode(const GameObject& o, bool dimmed) {
    if (!o.activeInHierarchy()) return;
    if (const auto* b = o.getComponent<platform::Button>(); b && !b->interactable) dimmed = true;
    if (const auto* w = o.getComponent<platform::Widget>()) {
      const platform::Rect rc = w->screenRect();
      auto shade = [dimmed](Color c) {
        if (dimmed) c.r *= 0.5f, c.g *= 0.5f, c.b *= 0.5f, c.a *= 0.8f;
        return c;
      };
      // Fully transparent widgets (layout holders, faded-out texts) cost fill but show nothing.
      if (const auto* img = o.getComponent<platform::Image>();
          img && img->enabled && img->color.a > 0.004f)
        uiImage(rc, *img, shade(img->color));
      if (const auto* l = o.getComponent<platform::Label>(); l && l->enabled && l->color.a > 0.004f)
        uiText(rc, l->text, l->fontSize, l->align, shade(l->color));
    }
    // Children by draw order, ties in hierarchy order.
    std::array<const GameObject*, 64> kids{};
    const int n = std::min(o.childCount(), int(kids.size()));
    for (int i = 0; i < n; ++i) kids[std::size_t(i)] = o.child(i);
    auto orderOf = [](const GameObject* g) {
      const auto* w = g->getComponent<platform::Widget>();
      return w ? w->order : 0;
    };
    std::stable_sort(kids.begin(), kids.begin() + n,
                     [&](auto* a, auto* b) { return orderOf(a) < orderOf(b); });
    for (int i = 0; i < n; ++i) uiNode(*kids[std::size_t(i)], dimmed);
  }
};

std::vector<unsigned char> Renderer::systemFont() {
  std::ifstream f(kUiFontPath, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(f)), {});
  if (ttf.empty())
    std::fprintf(stderr, "dragflick: warning: font %s not found; labels are not drawn\n",
                 kUiFontPath);
  return ttf;
}

Renderer::Renderer() : Renderer(systemFont()) {}
Renderer::Renderer(std::span<const unsigned char> font) : impl_(std::make_unique<Impl>(font)) {}
Renderer::~Renderer() = default;

void Renderer::clearOnly(const Letterbox& box) {
  glViewport(0, 0, box.windowW, box.windowH);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  stats_ = {};
}

void Renderer::draw(platform::Engine& engine, const GameObject* canvas, const Letterbox& box,
                    const std::vector<OverlayQuad>& overlay) {
  Impl& d = *impl_;
  stats_ = {};
  d.rescan(engine);

  // The active camera with the highest priority.
  const platform::Camera* cam = nullptr;
  for (const platform::Camera* c : d.cameras)
    if (c->enabled && c->gameObject()->activeInHierarchy())
      if (!cam || c->priority > cam->priority) cam = c;
  const Color sky = cam ? cam->clearColor : Color{0.1f, 0.1f, 0.12f, 1};
  const bool letterboxed = box.vw != box.windowW || box.vh != box.windowH;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (letterboxed) {  // the bars black, the game's viewport its sky
    glViewport(0, 0, box.windowW, box.windowH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.vx, box.vy, box.vw, box.vh);
  }
  glViewport(box.vx, box.vy, box.vw, box.vh);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);

  auto drawVertices = [&](const std::vector<Vertex>& v) {
    if (v.empty()) return;
    glBindVertexArray(d.vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
    ++stats_.drawCalls;
    stats_.vertices += int(v.size());
  };

  if (cam) {
    const GameObject& co = *cam->gameObject();
    d.cameraPos = co.position();
    d.cameraRight = co.rotation().rotate({1, 0, 0});
    d.cameraUp = co.rotation().rotate({0, 1, 0});
    for (auto& b : d.batches) b.instances.clear(), b.extent = 0;
    d.effects.clear();
    const float now = engine.clock().time();
    for (Impl::Drawable& dr : d.drawables) {
      if (!dr.object->activeInHierarchy() || dr.object == canvas) continue;
      if (dr.mesh && dr.mesh->enabled && dr.mesh->visible) d.addMesh(dr);
      if (dr.particles && dr.particles->enabled) d.addParticles(*dr.object, *dr.particles, now);
      if (dr.trail && dr.trail->enabled) d.addTrail(*dr.object, *dr.trail, now);
    }
    // Small things first, so the pitch and the stands behind them fail the depth test.
    std::stable_sort(
        d.batches.begin(), d.batches.end(),
        [](const Impl::Batch& a, const Impl::Batch& b) { return a.extent < b.extent; });

    const Mat4 vp = perspective(cam->fieldOfView, float(box.vw) / float(box.vh), cam->nearPlane,
                                cam->farPlane) *
                    viewOf(co);
    // Light from above and over the camera's shoulder, so the side a camera sees is lit
    // whichever way it looks (the Defend camera looks back up the pitch).
    const Vec3 forward = co.rotation().rotate({0, 0, 1});
    Vec3 light = Vec3{0, 0.85f, 0} - forward * 0.5f + d.cameraRight * 0.3f;
    light = light * (1.0f / std::max(1e-4f, light.length()));
    for (const auto& mp : d.meshPrograms) {
      glUseProgram(mp.id);
      glUniformMatrix4fv(mp.viewProj, 1, GL_FALSE, vp.m.data());
      glUniform3f(mp.light, light.x, light.y, light.z);
    }
    glEnable(GL_DEPTH_TEST);
    GLuint current = 0;
    for (auto pass :
         {platform::BlendMode::Opaque, platform::BlendMode::Alpha, platform::BlendMode::Additive}) {
      if (pass == platform::BlendMode::Opaque) {
        glDisable(GL_BLEND), glDepthMask(GL_TRUE);
      } else {
        glEnable(GL_BLEND), glDepthMask(GL_FALSE);
        glBlendFunc(GL_SRC_ALPHA,
                    pass == platform::BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      }
      for (const auto& b : d.batches) {
        if (b.blend != pass || b.instances.empty()) continue;
        const bool cut = pass == platform::BlendMode::Opaque && b.texture.holes;
        const GLuint prog = d.meshPrograms[cut ? 1 : 0].id;
        if (prog != current) glUseProgram(prog), current = prog;
        const auto k = std::size_t(b.mesh);
        if (b.cull)
          glEnable(GL_CULL_FACE);
        else
          glDisable(GL_CULL_FACE);
        glBindVertexArray(d.meshVao[k]);
        glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.instances.size() * sizeof(Instance)),
                     b.instances.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, b.texture.id);
        glDrawArraysInstanced(GL_TRIANGLES, 0, d.meshVertices[k], GLsizei(b.instances.size()));
        ++stats_.drawCalls;
        stats_.vertices += d.meshVertices[k] * int(b.instances.size());
      }
      if (pass == platform::BlendMode::Additive && !d.effects.empty()) {
        glUseProgram(d.program), current = d.program;
        glUniformMatrix4fv(d.viewProjLoc, 1, GL_FALSE, vp.m.data());
        glBindTexture(GL_TEXTURE_2D, d.texture3d("glow").id);
        drawVertices(d.effects);
      }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
  }

  // UI: one batch over the atlas, in hierarchy order.
  d.ui.clear();
  if (canvas) d.uiNode(*canvas, false);
  for (const auto& q : overlay) {
    d.uiQuad(q.rect.x, q.rect.y, q.rect.x + q.rect.w, q.rect.y + q.rect.h, d.white, q.color);
    if (!q.text.empty())
      d.uiText(q.rect, q.text, q.fontSize, platform::Label::Align::Center, {1, 1, 1, 1});
  }
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(d.program);
  const Mat4 uiProj = ortho(platform::kReferenceWidth, platform::kReferenceHeight);
  glUniformMatrix4fv(d.viewProjLoc, 1, GL_FALSE, uiProj.m.data());
  glBindTexture(GL_TEXTURE_2D, d.atlas);
  drawVertices(d.ui);
}

bool Renderer::savePng(const std::string& path, const Letterbox& box) const {
  std::vector<std::uint8_t> px(std::size_t(box.windowW) * box.windowH * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, box.windowW, box.windowH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), box.windowW, box.windowH, 4, px.data(), box.windowW * 4) != 0;
}

}  // namespace interactive
