#pragma once
// Animation controllers as data: named states on layers, parameters, transitions,
// events that call game operations at normalised times, and keyed property tracks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace platform {

enum class AnimProperty {
  PosX,
  PosY,
  PosZ,  // local position
  RotX,
  RotY,
  RotZ,   // local Euler angles, degrees
  Scale,  // uniform local scale
  Alpha,  // colour alpha of a Label/Image/MeshRenderer on the target
};

struct AnimKey {
  float time;  // normalised 0..1
  float value;
};

struct AnimTrack {
  std::string path;  // child path from the animator's object ("" = itself, "a/b" = nested)
  AnimProperty property;
  std::vector<AnimKey> keys;
  bool relative = false;  // values are offsets from the property's value when the state began
};

struct AnimEvent {
  float time;            // normalised; fires once each time playback crosses it
  std::string function;  // name bound on the Animator instance with bindEvent
};

struct AnimState {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  std::string speedParam;  // real parameter multiplying the speed; "" = none
  float speed = 1;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};

struct AnimCondition {
  enum Op { IsTrue, IsFalse, Equals, NotEquals, Greater, Less } op;
  std::string param;
  float value = 0;
};

struct AnimTransition {
  std::string from;  // "" = from any state (but not from `to` itself)
  std::string to;
  std::vector<AnimCondition> conditions;  // all must hold
  bool atEnd = false;                     // also requires the state to have played once
};

struct AnimLayer {
  std::string name;
  float weight = 1;
  std::string defaultState;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
};

struct AnimParam {
  enum Kind { Bool, Int, Float } kind;
  std::string name;
  float defaultValue = 0;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimParam> params;
  std::vector<AnimLayer> layers;
};

class Animator : public Behaviour<Animator> {
 public:
  std::shared_ptr<const AnimatorController> controller;  // shared by copies, never mutated
  bool useUnscaledTime = false;  // UI animations keep playing while the game is frozen

  void setController(std::shared_ptr<const AnimatorController> c);  // resets state
  // What an event's function name calls on this instance; copies are remapped.
  void bindEvent(std::string_view function, Callback call);

  void play(std::string_view state, int layer = 0, float normalizedTime = 0);
  void setBool(std::string_view name, bool v);
  void setInteger(std::string_view name, int v);
  void setFloat(std::string_view name, float v);
  bool getBool(std::string_view name) const;
  int getInteger(std::string_view name) const;
  float getFloat(std::string_view name) const;
  // Clamped to [0, 1]. A layer of weight 0 keeps its clock and fires its events but moves
  // nothing; between 0 and 1 its tracks blend from the current values.
  void setLayerWeight(int layer, float w);
  float getLayerWeight(int layer) const;
  std::string_view currentState(int layer = 0) const;
  float normalizedTime(int layer = 0) const;  // may exceed 1 for a finished state
  int layerCount() const { return static_cast<int>(layers_.size()); }

  void awake() override;  // registers with the engine
  ~Animator() override;
  void remapReferences(const CloneMap& map) override;

  // Engine: advance by dt, take transitions, fire events, apply tracks.
  void advance(float dt);

 private:
  struct LayerState {
    int state = -1;
    float time = 0;  // normalised
    bool playedOnce = false;
    float weight = 1;
    std::vector<float> trackBase;      // relative tracks' start values
    bool fresh = true;                 // events at the entry time itself may still fire
    bool resolved = false;             // targets, bases and rotation accumulators are set
    std::uint32_t epoch = 0;           // bumped on every state entry
    std::vector<GameObject*> targets;  // per track
    std::vector<Color*> colors;        // per track, Alpha tracks
    std::vector<int> eulerLead;        // per track: the first rotation track of its target
    std::vector<Vec3> eulers;          // per track, used at the lead: Euler angles being set
  };
  void enter(int layer, int state, float normalizedTime);
  void apply(int layer);
  int paramIndex(std::string_view name) const;
  int knownParam(std::string_view name) const;  // a name the controller lacks is a fault
  void checkNames() const;
  void ensureInit();
  void reserveLayers();
  void resolve(int layer);
  void fireEvents(int layer, float from, float to, bool inclusive);
  void takeTransition(int layer);
  const AnimatorController* builtFor_ = nullptr;
  std::vector<float> params_;
  std::vector<LayerState> layers_;
  struct Binding {
    std::string function;
    Callback call;
  };
  std::vector<Binding> bindings_;
};

}  // namespace platform
