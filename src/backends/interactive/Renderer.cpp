/*
 * Turns an engine's scene and UI into OpenGL ES calls and can save the result as a PNG.
 * Construction links the programs and uploads each mesh once; after that a frame sends only
 * instances, loose vertices and uniforms. Each draw clears the window, has SceneBatch gather the
 * scene into batches, submits them in blend order, then lays the UI over them as one batch on the
 * atlas. Impl is also the texture source handed to SceneBatch, so pictures can be made and
 * uploaded while the batches are gathered. GL state carries over between these steps, so their
 * order matters.
 */
#include "backends/interactive/Renderer.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <span>

#include "backends/interactive/Atlas.h"
#include "backends/interactive/Meshes.h"
#include "backends/interactive/SceneBatch.h"
#include "backends/interactive/UiBatch.h"
#include "content/Pictures.h"

namespace interactive {

using platform::Color;
using platform::GameObject;

namespace {

// A compile error is printed but stops nothing: the shader is returned all the same, and link then
// prints its own error for the program.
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

// Positions come in already placed, in world units for the scene's loose vertices and in UI units
// for the UI; only uViewProj tells the two apart. The locations must match the attribute pointers
// set in Impl's constructor.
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

// Shared by the loose vertices and the plain mesh program, so both vertex shaders must write vUv
// and vColor under these very names.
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
uniform vec3 uLight, uKey, uSky, uGround;
out vec2 vUv;
out vec4 vColor;
vec3 rotateBy(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 p = iPos + rotateBy(iRot, aPos * iScale);
  vec3 n = normalize(rotateBy(iRot, aNormal / max(abs(iScale), vec3(1e-4))));
  vec3 lit = mix(uGround, uSky, 0.5 + 0.5 * n.y) + uKey * max(0.0, dot(n, uLight));
  vec3 l = mix(vec3(1.0), lit, iLit);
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

// Deleting the shaders straight after linking is fine: GL keeps an attached shader until its
// program goes, so the returned program stays whole.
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

// The mip levels are averaged here rather than by glGenerateMipmap, which on a software
// renderer first compiles shaders for it: a tenth of a second before the first frame.
void uploadWithMipmaps(const content::Picture& p) {
  // Each pass uploads one level, then halves it into `next`, down to 1x1. An 8x2 picture gives
  // 8x2, 4x1, 2x1 and 1x1, levels 0 to 3. The chain has to reach 1x1, or a mipmapped filter would
  // find the texture incomplete.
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
          // The clamps matter once a side is down to 1: with w = 1, both x0 and x1 are 0, so the
          // single column is averaged with itself instead of reading past the row.
          const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
          const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
          auto at = [&](int xx, int yy) { return int(level[(std::size_t(yy) * w + xx) * 4 + c]); };
          // Adding 2 before dividing by 4 rounds to the nearest value: 0, 0, 1, 1 gives 4 / 4 = 1,
          // where plain division would give 0 and darken each level a little more.
          next[(std::size_t(y) * nw + x) * 4 + c] =
              std::uint8_t((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
        }
    level.swap(next);
    w = nw, h = nh;
  }
}

}  // namespace

// All GL objects and the data behind them. The scene and UI batches are members so that they last
// from frame to frame, and the atlas is declared before `ui` because `ui` is constructed from it.
struct Renderer::Impl : TextureSource {
  GLuint program = 0, vao = 0, vbo = 0;  // immediate vertices: UI, particles, trails
  GLint viewProjLoc = -1;
  // Instanced meshes: one program without and one with cut-out holes.
  struct MeshProgram {
    // Uniform locations belong to one linked program, so each of the two keeps its own set.
    GLuint id = 0;
    GLint viewProj = -1, light = -1, key = -1, sky = -1, ground = -1;
  };
  std::array<MeshProgram, 2> meshPrograms;
  // Indexed by the MeshKind's number, as is meshVertices, which holds the vertex count each
  // instanced draw needs.
  std::array<GLuint, kMeshKinds> meshVao{}, meshVbo{};
  std::array<GLsizei, kMeshKinds> meshVertices{};
  GLuint instanceVbo = 0;
  GLuint atlasTexture = 0;
  Atlas atlas;
  UiBatch ui{atlas};
  std::vector<unsigned char> font;  // kept: a denser screen bakes it again, larger
  float fontScale = 0;              // the atlas's (0: not built yet)
  SceneBatch scene;
  // Keyed by picture name; an entry stays once made, so a picture is generated and scanned for
  // holes only the first time.
  std::unordered_map<std::string, SceneTexture> textures3d;

  explicit Impl(std::span<const unsigned char> uiFont) : font(uiFont.begin(), uiFont.end()) {
    program = link(kVertexShader, kFragmentShader);
    viewProjLoc = glGetUniformLocation(program, "uViewProj");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    // The buffer must be bound before the pointers are set: each pointer call records in the
    // vertex array the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Colours are four bytes, normalised on the way in, so 255 reaches the shader as 1.0.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));

    // The order counts: drawScene takes index 1 for opaque batches whose picture has holes and
    // index 0 for all others.
    const char* fragments[2] = {kFragmentShader, kMeshCutFragmentShader};
    for (int i = 0; i < 2; ++i) {
      MeshProgram& mp = meshPrograms[std::size_t(i)];
      mp.id = link(kMeshVertexShader, fragments[i]);
      mp.viewProj = glGetUniformLocation(mp.id, "uViewProj");
      mp.light = glGetUniformLocation(mp.id, "uLight");
      mp.key = glGetUniformLocation(mp.id, "uKey");
      mp.sky = glGetUniformLocation(mp.id, "uSky");
      mp.ground = glGetUniformLocation(mp.id, "uGround");
    }
    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(GLsizei(kMeshKinds), meshVao.data());
    glGenBuffers(GLsizei(kMeshKinds), meshVbo.data());
    // The cast relies on MeshKind's values running from 0 to kMeshKinds - 1 without a gap.
    for (std::size_t k = 0; k < kMeshKinds; ++k) {
      const Mesh mesh = makeMesh(platform::MeshKind(k));
      glBindVertexArray(meshVao[k]);
      glBindBuffer(GL_ARRAY_BUFFER, meshVbo[k]);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.size() * sizeof(MeshVertex)), mesh.data(),
                   GL_STATIC_DRAW);
      meshVertices[k] = GLsizei(mesh.size());
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, p)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, n)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
      // A divisor of 1 moves these attributes on once per instance instead of once per vertex, so
      // all of a mesh's vertices share one position, rotation and colour.
      for (GLuint loc = 3; loc <= 8; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
      }
      // Comes last because it binds the instance buffer in place of the mesh's own; the three
      // pointers above have already recorded theirs.
      pointInstances();
    }
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture);
  }

  // The atlas for a screen of `pixelsPerUnit` drawable pixels to a UI unit: built before the
  // first frame, and again only when the screen needs another font scale.
  void fitAtlas(float pixelsPerUnit) {
    // fontScale starts at 0, so the first frame's scale differs and builds the atlas; later frames
    // with the same scale return here.
    const float scale = fontScaleFor(pixelsPerUnit);
    if (scale == fontScale) return;
    fontScale = scale;
    atlas = buildAtlas(font, devanagari::font(), scale);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.size, atlas.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas.rgba.data());
    // Only level 0 is uploaded, so the filter must not ask for mipmaps: with GL's default
    // minifying filter the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlas.rgba = {};  // on the GPU now
  }

  // The per-instance attributes of the bound VAO, always from the start of the instance
  // buffer: a software renderer compiles its vertex fetch for each layout it sees, so the
  // offsets must not change from draw to draw (each batch is uploaded on its own instead).
  void pointInstances() {
    // GL takes a buffer offset in the shape of a pointer, hence the cast; nothing is read through
    // it on the CPU.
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

  // 3D pictures tile, so each gets its own repeating texture, made when first drawn.
  SceneTexture texture(const std::string& picture) override {
    // An object without a picture gets the white one, since the shader multiplies texture by
    // colour and white leaves the colour as it is. Both choices are lasting strings, so the
    // reference copies nothing.
    const std::string& key = picture.empty() ? kWhiteId : picture;
    auto it = textures3d.find(key);
    if (it != textures3d.end()) return it->second;
    const content::Picture p = content::makePicture(key);
    SceneTexture t;
    // Looks at each alpha byte and stops at the first below 128. That matches the cut-out shader's
    // 0.5: 127 / 255 is 0.498 and is discarded, 128 / 255 is 0.502 and stays.
    for (std::size_t i = 3; i < p.rgba.size() && !t.holes; i += 4) t.holes = p.rgba[i] < 128;
    GLuint id = 0;
    glGenTextures(1, &id);
    t.id = id;
    glBindTexture(GL_TEXTURE_2D, id);
    uploadWithMipmaps(p);
    // Bilinear within the nearest mip level: nearly as smooth as trilinear, and much cheaper
    // on a software renderer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // Pictures up to 8 texels wide keep hard edges when magnified; larger ones are smoothed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p.width <= 8 ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures3d.emplace(key, t);
    return t;
  }
  static inline const std::string kWhiteId = "white";

  // The caller sets the program, matrix, texture and blending first. Afterwards this vertex array
  // and buffer stay bound, which drawScene has to undo before its next batch.
  void drawVertices(const std::vector<Vertex>& v, FrameStats& stats) {
    if (v.empty()) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Replacing the whole store, rather than writing into it, lets the driver hand out fresh
    // memory while an earlier draw still reads the old.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
    ++stats.drawCalls;
    stats.vertices += int(v.size());
  }

  // The lights as last given to the mesh programs: they change with the screen, not the
  // frame, and each GL call costs a trip through the browser's bindings on the page.
  struct Lights {
    std::array<float, 3> light;
    platform::Color key, sky, ground;
    // Compares every float exactly, so the smallest change in a light counts as new.
    bool operator==(const Lights&) const = default;
  };
  // Empty until the first scene is drawn, and an empty optional equals no Lights, so the first
  // frame sends them.
  std::optional<Lights> lightsSet;

  // Opaque, then blended, then additive; the particles and trails last. State is set only
  // where it changes from one batch to the next.
  void drawScene(FrameStats& stats) {
    const SceneView& view = scene.view();
    const Lights lights{
        {view.light.x, view.light.y, view.light.z}, view.key, view.sky, view.ground};
    for (const auto& mp : meshPrograms) {
      glUseProgram(mp.id);
      glUniformMatrix4fv(mp.viewProj, 1, GL_FALSE, view.viewProj.m.data());
      // The matrix above goes out each frame; only the four light uniforms are skipped when
      // unchanged.
      if (lightsSet == lights) continue;
      glUniform3f(mp.light, view.light.x, view.light.y, view.light.z);
      glUniform3f(mp.key, view.key.r, view.key.g, view.key.b);
      glUniform3f(mp.sky, view.sky.r, view.sky.g, view.sky.b);
      glUniform3f(mp.ground, view.ground.r, view.ground.g, view.ground.b);
    }
    // Set after the loop, not in it: otherwise the second program would find the lights already
    // equal and never receive them.
    lightsSet = lights;
    glEnable(GL_DEPTH_TEST);
    // The loop above left the last mesh program in use, so tracking starts from that one.
    GLuint current = meshPrograms.back().id;
    GLuint boundTexture = 0;
    // One past the last mesh, a value no batch has, so the first batch binds its vertex array. The
    // empty `culling` below does the same for face culling, as it differs from both true and
    // false.
    std::size_t boundMesh = meshVao.size();
    std::optional<bool> culling;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);  // not part of a vertex array's state
    for (auto pass :
         {platform::BlendMode::Opaque, platform::BlendMode::Alpha, platform::BlendMode::Additive}) {
      if (pass == platform::BlendMode::Opaque) {
        glDisable(GL_BLEND), glDepthMask(GL_TRUE);
      } else {
        // Blended things are still tested against the opaque depth but write none, so one
        // transparent surface does not hide another drawn after it.
        glEnable(GL_BLEND), glDepthMask(GL_FALSE);
        // A source of 0.8 at alpha 0.25 over 0.5 gives 0.2 + 0.375 = 0.575 when blended, but 0.2 +
        // 0.5 = 0.7 when additive, which can only brighten.
        glBlendFunc(GL_SRC_ALPHA,
                    pass == platform::BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      }
      for (const auto& b : scene.batches()) {
        if (b.blend != pass || b.instances.empty()) continue;
        // Only the opaque pass needs the discard; in the blended passes a hole's low alpha already
        // lets the background through.
        const bool cut = pass == platform::BlendMode::Opaque && b.texture.holes;
        const GLuint prog = meshPrograms[cut ? 1 : 0].id;
        if (prog != current) glUseProgram(prog), current = prog;
        const auto k = std::size_t(b.mesh);
        if (culling != b.cull) {
          if (b.cull)
            glEnable(GL_CULL_FACE);
          else
            glDisable(GL_CULL_FACE);
          culling = b.cull;
        }
        if (k != boundMesh) glBindVertexArray(meshVao[k]), boundMesh = k;
        // Goes into whichever buffer is bound to GL_ARRAY_BUFFER, which must be instanceVbo here.
        // The vertex arrays keep pointing at that buffer by name, so a new store needs no new
        // pointers.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.instances.size() * sizeof(Instance)),
                     b.instances.data(), GL_STREAM_DRAW);
        if (b.texture.id != boundTexture)
          glBindTexture(GL_TEXTURE_2D, b.texture.id), boundTexture = b.texture.id;
        glDrawArraysInstanced(GL_TRIANGLES, 0, meshVertices[k], GLsizei(b.instances.size()));
        ++stats.drawCalls;
        // Counts vertices as drawn, not as stored: 20 boxes of 36 vertices add 720.
        stats.vertices += meshVertices[k] * int(b.instances.size());
      }
      // The nets' loose vertices follow the blended batches and use the plain program, whose
      // matrix is set here because the UI left its own there last frame.
      if (pass == platform::BlendMode::Alpha && !scene.nets().vertices.empty()) {
        glUseProgram(program), current = program;
        glUniformMatrix4fv(viewProjLoc, 1, GL_FALSE, view.viewProj.m.data());
        glDisable(GL_CULL_FACE), culling = false;
        glBindTexture(GL_TEXTURE_2D, boundTexture = scene.nets().texture.id);
        drawVertices(scene.nets().vertices, stats);
        // drawVertices bound its own vertex array and buffer. Forgetting the mesh makes the next
        // batch bind its array again, and rebinding instanceVbo keeps that batch's upload out of
        // the loose vertices' buffer.
        boundMesh = meshVao.size();
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      }
      // No batch comes after this, so the tracked mesh and texture need not be brought up to date.
      if (pass == platform::BlendMode::Additive && !scene.effects().empty()) {
        glUseProgram(program), current = program;
        glUniformMatrix4fv(viewProjLoc, 1, GL_FALSE, view.viewProj.m.data());
        glBindTexture(GL_TEXTURE_2D, texture("glow").id);
        drawVertices(scene.effects(), stats);
      }
    }
    // Clearing the depth buffer obeys the depth mask, and clearOnly does not set it, so writes
    // must be on again when the scene is done.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
  }
};

// The font bytes need to last only for this call, since Impl copies them.
Renderer::Renderer() : Renderer(readUiFont()) {}
Renderer::Renderer(std::span<const unsigned char> font) : impl_(std::make_unique<Impl>(font)) {}
// Defined here, where Impl is complete; the unique_ptr could not delete it from the header.
Renderer::~Renderer() = default;

void Renderer::clearOnly(const ScreenFit& fit) {
  glViewport(0, 0, fit.windowW, fit.windowH);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  stats_ = {};
}

void Renderer::draw(platform::Engine& engine, const GameObject* canvas, const ScreenFit& fit,
                    const std::vector<OverlayQuad>& overlay) {
  Impl& d = *impl_;
  stats_ = {};
  // Without an active camera the scene is skipped, but the window is still cleared, to a dark
  // grey, and the UI drawn.
  const platform::Camera* cam = d.scene.activeCamera(engine);
  const Color sky = cam ? cam->clearColor : Color{0.1f, 0.1f, 0.12f, 1};
  // The scissor and the depth mask both limit glClear, so they are reset before it.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, fit.windowW, fit.windowH);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The shaders' uTex is never set and so keeps its default of unit 0; every texture bind, uploads
  // during the build included, has to happen on that unit.
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  // Matches the closed meshes' counter-clockwise outsides, so the faces culled are the inner ones.
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);

  if (cam) {
    // Must run before drawScene, which reads the batches, nets and effects it leaves in `scene`.
    // The last argument is Impl itself, as the texture source.
    d.scene.build(engine, *cam, fit, canvas, d);
    d.drawScene(stats_);
  }

  // The UI: one batch over the atlas.
  d.fitAtlas(1 / fit.unitsPerPixel());
  d.ui.clear();
  const platform::Settings& settings = engine.settings();
  d.ui.setLanguage(content::Language(settings.language()));
  d.ui.setTextScale(settings.textScale());
  if (canvas) d.ui.addTree(*canvas);
  d.ui.addOverlay(overlay);
  // With no depth test, later triangles cover earlier ones, so the order of the vertices decides
  // what lies on top.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(d.program);
  const Mat4 uiProj = ortho(fit.ui.x, fit.ui.y);
  // The same uniform may still hold the 3D camera's matrix from the nets or effects, so it is set
  // every frame.
  glUniformMatrix4fv(d.viewProjLoc, 1, GL_FALSE, uiProj.m.data());
  glBindTexture(GL_TEXTURE_2D, d.atlasTexture);
  d.drawVertices(d.ui.vertices(), stats_);
}

// Reads the framebuffer as it stands, so it belongs after a draw and with the same fit. Four bytes
// a pixel: 1280x720 takes 3,686,400 bytes.
bool Renderer::savePng(const std::string& path, const ScreenFit& fit) const {
  std::vector<std::uint8_t> px(std::size_t(fit.windowW) * fit.windowH * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, fit.windowW, fit.windowH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL returns the bottom row first and a PNG starts at the top, hence the flip. The setting is
  // global to stb_image_write and stays on for later writes.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), fit.windowW, fit.windowH, 4, px.data(), fit.windowW * 4) != 0;
}

}  // namespace interactive
