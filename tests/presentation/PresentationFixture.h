#pragma once
// A play screen built by the real content setup, with every event and every opened link
// recorded, and taps that reach buttons the way the script runner's `tap` does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "platform/Engine.h"
#include "presentation/DressManager.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"
#include "support/PlayScreenFixture.h"

struct LinkRecorder : platform::LinkOpener {
  std::vector<std::string> opened;
  void open(std::string_view url) override { opened.emplace_back(url); }
};

class PresentationFixture : public testsupport::PlayScreenFixture {
 protected:
  LinkRecorder links;

  // Runs before the screen is built, as an earlier session's preferences would be.
  virtual void presetPreferences() {}

  void SetUp() override {
    presetPreferences();
    engine.setLinkOpener(&links);
    PlayScreenFixture::SetUp();
  }

  UIManager& ui() { return *UIManager::Instance(engine); }
  DressManager& dress() { return *DressManager::Instance(engine); }
  SoundManager& sound() { return *SoundManager::Instance(engine); }

  // The main textures of a figure's body (child 3) and head (child 2).
  static std::string bodyOf(const platform::GameObject* figure) { return textureOf(figure, 3); }
  static std::string headOf(const platform::GameObject* figure) { return textureOf(figure, 2); }
  static std::string textureOf(const platform::GameObject* figure, int child) {
    const platform::GameObject* part = figure ? figure->child(child) : nullptr;
    const auto* r = part ? part->getComponentInChildren<platform::MeshRenderer>() : nullptr;
    return r ? r->material.mainTexture : std::string("<none>");
  }
};
