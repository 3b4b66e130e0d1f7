#pragma once
#include <vector>

#include "core/CentralModeManager.h"
#include "platform/Engine.h"
#include "presentation/DressManager.h"

// The avatar plays the player's side outside a match's phases: it wears the player's kit on
// the menus and at every kick-off (it last wore the opponent's for the opponent's shot, and
// no kit at all before the first run), and it leaves the winners' scene to them.
class AvatarStaging : public platform::Behaviour<AvatarStaging> {
 public:
  using Mode = CentralModeManager::PlayMode;
  DressManager* dress = nullptr;
  std::vector<platform::MeshRenderer*> parts;  // every part of the avatar
  std::vector<platform::BlobShadow*> shadows;  // a hidden avatar casts none

  void start() override {  // the kits manager knows the avatar from its own start on
    setMode(CentralModeManager::Instance(engine())->playMode);
  }
  void setMode(Mode mode) {
    if (mode == Mode::Start || mode == Mode::TurnOffeverything || mode == Mode::StartRun)
      dress->setPlayerDress(false);
    for (platform::MeshRenderer* r : parts) r->visible = mode != Mode::VictoryCheer;
    for (platform::BlobShadow* b : shadows) b->enabled = mode != Mode::VictoryCheer;
  }
  void validate(platform::Needs& needs) const override {
    needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
    needs.require(dress, *this, "the kits manager");
  }
};
