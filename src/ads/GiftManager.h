#pragma once
// Turns a rewarded video watched to the end into its reward: ten gold, the pickup sound, and
// the benefit of whichever panel the current play mode belongs to.
#include "core/Singleton.h"
#include "platform/Engine.h"

class RoundFailUI;
class ballPassPanel;

class GiftManager : public Singleton<GiftManager> {
 public:
  ballPassPanel* bpPanel = nullptr;
  RoundFailUI* rfPanel = nullptr;

  void grantGifts();

  void awake() override;
  void start() override;  // subscribes to the ad wrapper's finished-video notice
  void validate(platform::Needs& needs) const override;
};
