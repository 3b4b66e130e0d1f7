/*
 * Plays a controller's layered state machines on the objects below the animator's own. For each
 * layer, advance takes at most one transition, moves the normalised clock, fires the events passed
 * and then writes the tracks, so later layers blend over earlier ones. The controller is shared
 * and read-only, while parameters, clocks and cached targets belong to the animator. Event
 * handlers may change state or controller in mid-step, which is why the layer data is looked up
 * again and an epoch is compared after a call.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/Check.h"
#include "platform/Engine.h"

namespace platform {

namespace {

constexpr int kMaxLoopsPerStep = 8;  // a tiny state length must not spin on its events
// Normalised times are float sums of frame steps; an event this close counts as reached, and
// the window (from + eps, to + eps] of one step never overlaps the next one's.
constexpr float kEventSlack = 1e-5f;

bool isRotation(AnimProperty p) {
  return p == AnimProperty::RotX || p == AnimProperty::RotY || p == AnimProperty::RotZ;
}

// Straight-line interpolation over keys in ascending time, held at the first and last value
// outside them. Keys (0, 2) and (0.5, 6) give 4 at t = 0.25. Two keys at one time make a jump: the
// first value at that time, the second from just after it.
float sample(const std::vector<AnimKey>& keys, float t) {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimKey& a = keys[i - 1];
    const AnimKey& b = keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      if (span <= 0) return b.value;
      return a.value + (b.value - a.value) * ((t - a.time) / span);
    }
  }
  return keys.back().value;
}

// Walks down child by child. An empty path is the root itself, empty parts are skipped, so "a//b"
// equals "a/b", and a missing child gives null.
GameObject* resolvePath(GameObject* root, std::string_view path) {
  GameObject* o = root;
  while (o && !path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) o = o->findChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

// Falls through to z, so it must be called for rotation properties only.
float& eulerPart(Vec3& e, AnimProperty p) {
  return p == AnimProperty::RotX ? e.x : p == AnimProperty::RotY ? e.y : e.z;
}

// Reads the value a relative track starts from. Angles come from the caller's Euler set, scale is
// taken from x because it is written uniformly, and an object without a colour counts as opaque.
float readProperty(GameObject* o, Color* color, AnimProperty p, Vec3 euler) {
  switch (p) {
    case AnimProperty::PosX:
      return o->localPosition.x;
    case AnimProperty::PosY:
      return o->localPosition.y;
    case AnimProperty::PosZ:
      return o->localPosition.z;
    case AnimProperty::RotX:
      return euler.x;
    case AnimProperty::RotY:
      return euler.y;
    case AnimProperty::RotZ:
      return euler.z;
    case AnimProperty::Scale:
      return o->localScale.x;
    case AnimProperty::Alpha:
      return color ? color->a : 1.0f;
  }
  return 0;
}

}  // namespace

// Setup ------------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
  controller = std::move(c);
  // Forces a rebuild even when the same controller is set again, which puts parameters and states
  // back to their defaults.
  builtFor_ = nullptr;
  ensureInit();
}

void Animator::ensureInit() {
  // Does nothing while the layers match the controller. With no controller it goes on only if old
  // layers remain to be cleared.
  if (builtFor_ == controller.get() && (controller || layers_.empty())) return;
  builtFor_ = controller.get();
  params_.clear();
  layers_.clear();
  if (!controller) return;
  // Defaults go in before checkNames, because paramIndex sees no more parameters than params_
  // holds.
  for (const auto& p : controller->params) params_.push_back(p.defaultValue);
  checkNames();
  layers_.resize(controller->layers.size());
  reserveLayers();
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimLayer& L = controller->layers[i];
    layers_[i].weight = L.weight;
    // The first state stands in when defaultState names none; a layer without states is not
    // entered.
    int def = L.states.empty() ? -1 : 0;
    for (std::size_t s = 0; s < L.states.size(); ++s)
      if (L.states[s].name == L.defaultState) def = static_cast<int>(s);
    if (def >= 0) enter(static_cast<int>(i), def, 0);
  }
}

// Every parameter and state a controller names must be one it defines: a wrong name is
// a wiring mistake in content, found when the controller is set rather than never.
void Animator::checkNames() const {
  auto hasState = [](const AnimLayer& L, const std::string& name) {
    for (const auto& st : L.states)
      if (st.name == name) return true;
    return false;
  };
  for (const AnimLayer& L : controller->layers) {
    for (const AnimState& st : L.states)
      if (!st.speedParam.empty()) DRAGFLICK_CHECK(paramIndex(st.speedParam) >= 0, st.speedParam);
    for (const AnimTransition& tr : L.transitions) {
      // An empty from means any state, so there is no name to check.
      if (!tr.from.empty()) DRAGFLICK_CHECK(hasState(L, tr.from), tr.from);
      DRAGFLICK_CHECK(hasState(L, tr.to), tr.to);
      for (const AnimCondition& c : tr.conditions)
        DRAGFLICK_CHECK(paramIndex(c.param) >= 0, c.param);
    }
  }
}

// With a controller set, an unknown name fails the check. Without one it yields -1, so setters do
// nothing and getters return false or zero.
int Animator::knownParam(std::string_view name) const {
  const int i = paramIndex(name);
  if (controller) DRAGFLICK_CHECK(i >= 0, name);
  return i;
}

void Animator::reserveLayers() {
  // Reserve for the largest state so entering states never allocates during play.
  if (!controller) return;
  for (std::size_t i = 0; i < layers_.size() && i < controller->layers.size(); ++i) {
    std::size_t most = 0;
    for (const auto& st : controller->layers[i].states) most = std::max(most, st.tracks.size());
    LayerState& ls = layers_[i];
    ls.trackBase.reserve(most);
    ls.targets.reserve(most);
    ls.colors.reserve(most);
    ls.eulerLead.reserve(most);
    ls.eulers.reserve(most);
    ls.resolved = false;
  }
}

void Animator::bindEvent(std::string_view function, Callback call) {
  // One handler per name: binding again replaces the earlier one.
  for (auto& b : bindings_)
    if (b.function == function) {
      b.call = call;
      return;
    }
  bindings_.push_back({std::string(function), call});
}

void Animator::awake() {
  engine().addAnimator(this);
  ensureInit();
  reserveLayers();  // a copy's vectors came without the reserve
}

Animator::~Animator() {
  // Mirrors awake, which registers an animator attached to an object.
  if (gameObject()) engine().removeAnimator(this);
}

void Animator::remapReferences(const CloneMap& map) {
  for (auto& b : bindings_) b.call = map.map(b.call);
  for (auto& ls : layers_) ls.resolved = false;  // targets pointed into the template
}

// Parameters -------------------------------------------------------------------------

int Animator::paramIndex(std::string_view name) const {
  if (!controller) return -1;
  // Bounded by both lists, so the index stays valid for params_ even if the controller was
  // replaced and not yet rebuilt.
  for (std::size_t i = 0; i < controller->params.size() && i < params_.size(); ++i)
    if (controller->params[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::setBool(std::string_view name, bool v) {
  ensureInit();
  // Parameters of all kinds share one float array; a bool is kept as 1 or 0.
  if (int i = knownParam(name); i >= 0) params_[static_cast<std::size_t>(i)] = v ? 1.0f : 0.0f;
}
void Animator::setInteger(std::string_view name, int v) {
  ensureInit();
  // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
  if (int i = knownParam(name); i >= 0)
    params_[static_cast<std::size_t>(i)] = static_cast<float>(v);
}
void Animator::setFloat(std::string_view name, float v) {
  ensureInit();
  // A NaN or infinity is dropped and the previous value stays.
  if (!std::isfinite(v)) return;
  if (int i = knownParam(name); i >= 0) params_[static_cast<std::size_t>(i)] = v;
}
bool Animator::getBool(std::string_view name) const {
  int i = knownParam(name);
  return i >= 0 && params_[static_cast<std::size_t>(i)] != 0;
}
int Animator::getInteger(std::string_view name) const {
  int i = knownParam(name);
  return i >= 0 ? static_cast<int>(std::lround(params_[static_cast<std::size_t>(i)])) : 0;
}
float Animator::getFloat(std::string_view name) const {
  int i = knownParam(name);
  return i >= 0 ? params_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::setLayerWeight(int layer, float w) {
  ensureInit();
  if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !std::isfinite(w)) return;
  layers_[static_cast<std::size_t>(layer)].weight = w < 0 ? 0 : w > 1 ? 1 : w;
}
float Animator::getLayerWeight(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

// The view points into the controller's own string, so it must not outlive that controller.
std::string_view Animator::currentState(int layer) const {
  if (!controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  if (ls.state < 0) return {};
  return controller->layers[static_cast<std::size_t>(layer)]
      .states[static_cast<std::size_t>(ls.state)]
      .name;
}
float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  // Not wrapped: a looping state halfway through its third pass reports 2.5.
  return layers_[static_cast<std::size_t>(layer)].time;
}

// Playback ---------------------------------------------------------------------------

void Animator::play(std::string_view state, int layer, float normalizedTime) {
  ensureInit();
  if (!controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  const AnimLayer& L = controller->layers[static_cast<std::size_t>(layer)];
  // Jumps without regard to transitions or conditions. Naming the current state restarts it, and
  // an unknown name is ignored.
  for (std::size_t s = 0; s < L.states.size(); ++s)
    if (L.states[s].name == state) {
      enter(layer, static_cast<int>(s), normalizedTime);
      return;
    }
}

void Animator::enter(int layer, int state, float t) {
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  // Bad or negative start times begin the state at 0.
  if (!std::isfinite(t) || t < 0) t = 0;
  ls.state = state;
  ls.time = t;
  // Starting at or past the end counts as played, so an atEnd transition can follow at once.
  ls.playedOnce = t >= 1;
  // Makes the first step include its starting point; otherwise an event at time 0 would be missed.
  ls.fresh = true;
  ls.resolved = false;
  // Tells a running fireEvents that its state has been left, even if the same state was entered
  // again.
  ++ls.epoch;
  if (gameObject()) resolve(layer);  // relative tracks start from the values at entry
}

// Finds the object and colour behind every track once, so apply need not search each frame, and
// records the present values as the base for relative tracks.
void Animator::resolve(int layer) {
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  ls.resolved = true;
  const AnimState& st = controller->layers[static_cast<std::size_t>(layer)]
                            .states[static_cast<std::size_t>(ls.state)];
  std::size_t n = st.tracks.size();
  ls.targets.resize(n);
  ls.colors.resize(n);
  ls.eulerLead.resize(n);
  ls.eulers.resize(n);
  ls.trackBase.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const AnimTrack& tr = st.tracks[i];
    GameObject* o = resolvePath(gameObject(), tr.path);
    ls.targets[i] = o;
    ls.colors[i] = nullptr;
    // Rotation tracks on one object share the Euler angles of the first such track. With RotX as
    // track 0 and RotZ as track 2, both use eulers[0]; separate sets would let the last write undo
    // the other axis.
    ls.eulerLead[i] = static_cast<int>(i);
    if (!o) continue;
    if (tr.property == AnimProperty::Alpha) {
      // The first of label, image and mesh that is present supplies the colour; with none of them
      // the track has no effect.
      if (auto* l = o->getComponent<Label>())
        ls.colors[i] = &l->color;
      else if (auto* im = o->getComponent<Image>())
        ls.colors[i] = &im->color;
      else if (auto* m = o->getComponent<MeshRenderer>())
        ls.colors[i] = &m->material.color;
    }
    if (isRotation(tr.property)) {
      for (std::size_t j = 0; j < i; ++j)
        if (ls.targets[j] == o && isRotation(st.tracks[j].property)) {
          ls.eulerLead[i] = static_cast<int>(j);
          break;
        }
      if (ls.eulerLead[i] == static_cast<int>(i)) ls.eulers[i] = o->localRotation.toEuler();
    }
    Vec3 e = ls.eulers[static_cast<std::size_t>(ls.eulerLead[i])];
    ls.trackBase[i] = readProperty(o, ls.colors[i], tr.property, e);
  }
}

// Tries the transitions in listed order and takes the first whose source, end condition and
// parameters all fit, so order is priority.
void Animator::takeTransition(int layer) {
  const AnimLayer& L = controller->layers[static_cast<std::size_t>(layer)];
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  const std::string& current = L.states[static_cast<std::size_t>(ls.state)].name;
  for (const AnimTransition& tr : L.transitions) {
    // An any-state transition is skipped when it leads to the current state; otherwise it would
    // restart that state every frame while its conditions hold.
    if (tr.from.empty() ? tr.to == current : tr.from != current) continue;
    if (tr.atEnd && !ls.playedOnce) continue;
    // A transition without conditions passes as it stands.
    bool ok = true;
    for (const AnimCondition& c : tr.conditions) {
      int i = paramIndex(c.param);
      float v = i >= 0 ? params_[static_cast<std::size_t>(i)] : 0.0f;
      switch (c.op) {
        case AnimCondition::IsTrue:
          ok = v != 0;
          break;
        case AnimCondition::IsFalse:
          ok = v == 0;
          break;
        case AnimCondition::Equals:
          ok = v == c.value;
          break;
        case AnimCondition::NotEquals:
          ok = v != c.value;
          break;
        case AnimCondition::Greater:
          ok = v > c.value;
          break;
        case AnimCondition::Less:
          ok = v < c.value;
          break;
      }
      if (!ok) break;
    }
    if (!ok) continue;
    for (std::size_t s = 0; s < L.states.size(); ++s)
      if (L.states[s].name == tr.to) {
        enter(layer, static_cast<int>(s), 0);
        return;  // one transition per layer and frame
      }
  }
}

// Fires events after from and up to to, or from itself as well when inclusive. Time is not
// wrapped, so in loop k an event lies at k + its time: a step from 0.9 to 1.2 passes an event at
// 0.1 as 1.1.
void Animator::fireEvents(int layer, float from, float to, bool inclusive) {
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  const AnimState& st = controller->layers[static_cast<std::size_t>(layer)]
                            .states[static_cast<std::size_t>(ls.state)];
  if (st.events.empty()) return;
  const std::uint32_t epoch = ls.epoch;
  // Also keeps alive the state st refers to while the handlers run.
  const std::shared_ptr<const AnimatorController> keep = controller;  // a handler may swap it
  int firstLoop = st.loop ? static_cast<int>(std::floor(from)) : 0;
  int lastLoop = st.loop ? static_cast<int>(std::floor(to)) : 0;
  // A huge step keeps its last loops: from 0 to 20 only loops 13 to 20 are fired.
  if (lastLoop - firstLoop >= kMaxLoopsPerStep) firstLoop = lastLoop - kMaxLoopsPerStep + 1;
  for (int k = firstLoop; k <= lastLoop; ++k) {
    for (const AnimEvent& ev : st.events) {
      float at = static_cast<float>(k) + ev.time;
      if (at > to + kEventSlack) continue;
      if (inclusive ? at <= from - kEventSlack : at <= from + kEventSlack) continue;
      for (const Binding& b : bindings_)
        if (b.function == ev.function) {
          b.call();
          break;
        }
      // The handler played another state (or the controller changed): this pass is over.
      if (controller != keep || layers_.size() <= static_cast<std::size_t>(layer) ||
          layers_[static_cast<std::size_t>(layer)].epoch != epoch)
        return;
    }
  }
}

void Animator::advance(float dt) {
  ensureInit();
  if (!controller || !std::isfinite(dt) || dt < 0) return;
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    int layer = static_cast<int>(li);
    if (layers_[li].state < 0) continue;
    // Comes before the clock moves, so a parameter set since the last step takes effect in this
    // one.
    takeTransition(layer);
    LayerState& ls = layers_[li];
    const AnimState& st = controller->layers[li].states[static_cast<std::size_t>(ls.state)];
    float speed = st.speed;
    if (!st.speedParam.empty()) speed *= getFloat(st.speedParam);
    // The clock can stand still but not run backwards.
    if (!std::isfinite(speed) || speed < 0) speed = 0;
    // Keeps the division below from hitting zero.
    float length = st.length > 1e-4f ? st.length : 1e-4f;
    float delta = dt * speed / length;
    // While the clock stands still, fresh stays set, so events at the entry point wait for the
    // first real step.
    if (delta > 0 && std::isfinite(delta)) {
      float from = ls.time;
      bool inclusive = ls.fresh;
      // Time and flags are settled before any handler runs; written afterwards, they would
      // overwrite those of a state the handler entered.
      ls.time = from + delta;
      ls.fresh = false;
      if (ls.time + kEventSlack >= 1) ls.playedOnce = true;
      fireEvents(layer, from, ls.time, inclusive);
      // A handler may have dropped the controller or left fewer layers.
      if (!controller || li >= layers_.size()) return;
    }
    // Looks up the state again, so one entered by a handler is shown in this same step.
    apply(layer);
  }
}

void Animator::apply(int layer) {
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  if (ls.state < 0 || ls.weight <= 0 || !gameObject()) return;  // weight 0: clock only
  // Covers a state entered before the animator had an object, and copies whose cached targets were
  // discarded.
  if (!ls.resolved) resolve(layer);
  const AnimState& st = controller->layers[static_cast<std::size_t>(layer)]
                            .states[static_cast<std::size_t>(ls.state)];
  float t = ls.time;
  // A loop wraps, 1.25 becoming 0.25; other states hold their last pose.
  if (st.loop)
    t -= std::floor(t);
  else if (t > 1)
    t = 1;
  const float w = ls.weight;
  bool anyRotation = false;
  for (std::size_t i = 0; i < st.tracks.size() && i < ls.targets.size(); ++i) {
    GameObject* o = ls.targets[i];
    if (!o) continue;
    const AnimTrack& tr = st.tracks[i];
    float v = sample(tr.keys, t);
    if (tr.relative) v += ls.trackBase[i];
    // Moves from the present value towards the track by the layer weight: 2 towards 6 at 0.5 gives
    // 4. Full weight writes the value outright.
    auto blend = [w, v](float current) { return w >= 1 ? v : current + (v - current) * w; };
    switch (tr.property) {
      case AnimProperty::PosX:
        o->localPosition.x = blend(o->localPosition.x);
        break;
      case AnimProperty::PosY:
        o->localPosition.y = blend(o->localPosition.y);
        break;
      case AnimProperty::PosZ:
        o->localPosition.z = blend(o->localPosition.z);
        break;
      case AnimProperty::Scale: {
        float s = blend(o->localScale.x);
        o->localScale = {s, s, s};
        break;
      }
      case AnimProperty::Alpha:
        if (ls.colors[i]) ls.colors[i]->a = blend(ls.colors[i]->a);
        break;
      case AnimProperty::RotX:
      case AnimProperty::RotY:
      case AnimProperty::RotZ: {
        // Angles are blended in the cached set rather than read back from localRotation, since a
        // quaternion may convert to different angles for the same rotation.
        float& part = eulerPart(ls.eulers[static_cast<std::size_t>(ls.eulerLead[i])], tr.property);
        part = blend(part);
        anyRotation = true;
        break;
      }
    }
  }
  if (!anyRotation) return;
  // One write per object, made by the lead track after all axes are in.
  for (std::size_t i = 0; i < st.tracks.size() && i < ls.targets.size(); ++i)
    if (ls.targets[i] && isRotation(st.tracks[i].property) &&
        ls.eulerLead[i] == static_cast<int>(i))
      ls.targets[i]->localRotation = Quat::fromEuler(ls.eulers[i]);
}

}  // namespace platform
