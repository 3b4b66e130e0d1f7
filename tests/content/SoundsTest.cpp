// The sounds made at start-up: every clip the play screen's players can be given sounds,
// stays within the mixer's range, and lasts as long as its clip says, so an audio player's
// isPlaying tells the truth. The dives differ; an unknown name is a short click.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/Sounds.h"
#include "presentation/SoundManager.h"
#include "session/Session.h"

namespace content {
namespace {

double peak(const Sound& s) {
  double p = 0;
  for (float v : s.samples) {
    EXPECT_TRUE(std::isfinite(v));
    p = std::max(p, double(std::abs(v)));
  }
  return p;
}

TEST(Sounds, EveryClipOfTheSoundManagerSoundsForItsLength) {
  session::Session driver;
  driver.build();
  const SoundManager* sm = driver.engine().findComponent<SoundManager>();
  ASSERT_NE(sm, nullptr);
  std::vector<const platform::AudioClip*> clips = {
      sm->Whistle,       sm->stadiumLoop,  sm->goalCheer,   sm->backGroundMusic, sm->ballHockeyHit,
      sm->ballGoalieHit, sm->whistleSound, sm->pickUpSound, sm->hockeySound};
  clips.insert(clips.end(), sm->diveSounds.begin(), sm->diveSounds.end());
  EXPECT_GE(sm->diveSounds.size(), 3u);
  for (const platform::AudioClip* clip : clips) {
    ASSERT_NE(clip, nullptr);
    const Sound s = makeSound(clip->name);
    const double p = peak(s);
    EXPECT_GT(p, 0.1) << clip->name << " is silent";
    EXPECT_LE(p, 1.0) << clip->name;
    // Loops wrap, so only one-shots must end when their clip says.
    if (!s.loop) {
      EXPECT_NEAR(s.seconds(), clip->length, 0.05) << clip->name;
    }
  }
  EXPECT_TRUE(makeSound(sm->backGroundMusic->name).loop);
  EXPECT_TRUE(makeSound(sm->stadiumLoop->name).loop);
}

TEST(Sounds, DivesDifferAndUnknownNamesClick) {
  const Sound a = makeSound("diveSounds0"), b = makeSound("diveSounds1"),
              c = makeSound("diveSounds2");
  EXPECT_NE(a.samples.size(), b.samples.size());
  EXPECT_NE(b.samples.size(), c.samples.size());
  EXPECT_GT(peak(makeSound("fireworks")), 0.1);
  const Sound click = makeSound("noSuchClip");
  EXPECT_GT(peak(click), 0.0);
  EXPECT_LT(click.seconds(), 0.2);
  EXPECT_FALSE(click.loop);
}

}  // namespace
}  // namespace content
