/*
 * Checks how sounds share five audio players, where a new sound replaces the one before it on its
 * own player. The tests call SoundManager directly and watch each player's clip, its playing and
 * paused flags, and its serial, which shows whether a player was started or stopped in between.
 * The primary player carries both the menu music and the stadium ambience, so the tests about
 * music, ambience and muting centre on it.
 */
#include "PresentationFixture.h"

namespace {

class SoundManagerTest : public PresentationFixture {
 protected:
  // Maps an index to a player so that loops can visit them; i must be from 0 to 4, as there is no
  // range check.
  platform::AudioPlayer* players(int i) {
    platform::AudioPlayer* all[5] = {sound().primaryPlayer, sound().secondaryPlayer,
                                     sound().thirdPlayer, sound().fourthPlayer,
                                     sound().fifthPlayer};
    return all[i];
  }
  // Gives an empty text for a player without a clip, so a comparison fails normally instead of
  // dereferencing null.
  std::string clipOf(int i) { return players(i)->clip ? players(i)->clip->name : ""; }
};

TEST_F(SoundManagerTest, FivePlayersWithTheirNamesAndTheMusicLoopingFromStart) {
  const char* names[5] = {"primary", "secondary", "third", "fourth", "fifth"};
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(players(i), nullptr);
    EXPECT_EQ(players(i)->playerName, names[i]);
  }
  EXPECT_EQ(clipOf(0), "backGroundMusic");
  EXPECT_TRUE(sound().primaryPlayer->loop);
  EXPECT_TRUE(sound().primaryPlayer->playing);
  // The recorder is subscribed before the screen is built, so a start during creation is counted
  // too.
  EXPECT_EQ(recorder.count("sound", "primary"), 1) << "the music starts once, at creation";
}

TEST_F(SoundManagerTest, EachSoundCutsOffOnlyTheLastSoundOfItsOwnFamily) {
  // The rows run in order and share state. The final music row works because the ambience has
  // replaced the music by then and the cheer from the goal row is still playing.
  struct Case {
    void (SoundManager::*play)();
    int player;
    const char* clip;
  } cases[] = {
      {&SoundManager::MatchStartSound, 0, "stadiumLoop"},
      {&SoundManager::playGoalSound, 1, "goalCheer"},
      {&SoundManager::playBallHockeyHitSound, 2, "ballHockeyHit"},
      {&SoundManager::playBallGoalieHitSound, 2, "ballGoalieHit"},
      {&SoundManager::playHockeySound, 2, "hockeySound"},
      {&SoundManager::playWhistleSound, 3, "whistleSound"},
      {&SoundManager::playPickUpSound, 3, "pickUpSound"},  // right after the whistle: cuts it
      {&SoundManager::playDiveSound, 4, "diveSounds"},
      {&SoundManager::playBackgroundMusic, 0, "backGroundMusic"},
  };
  for (const Case& c : cases) {
    unsigned before[5];
    // Snapshot of the five serials, so that a touch on a player the row does not name shows up as
    // a difference.
    for (int i = 0; i < 5; ++i) before[i] = players(i)->serial;
    (sound().*c.play)();
    // rfind with position 0 is a prefix test: a numbered clip such as "diveSounds1" passes for
    // "diveSounds".
    EXPECT_EQ(clipOf(c.player).rfind(c.clip, 0), 0u) << c.clip;
    EXPECT_TRUE(players(c.player)->playing) << c.clip;
    for (int i = 0; i < 5; ++i) {
      if (i == c.player) continue;
      // The music's return also stops the cheer; nothing else touches another family.
      const bool cheerCut = c.play == &SoundManager::playBackgroundMusic && i == 1;
      EXPECT_EQ(players(i)->serial != before[i], cheerCut) << c.clip << " touched player " << i;
    }
  }
  EXPECT_FALSE(sound().secondaryPlayer->playing) << "the music cut the cheer off";
}

TEST_F(SoundManagerTest, MusicAlreadyPlayingGoesOnAndLeavesTheCheer) {
  sound().playGoalSound();
  const unsigned music = sound().primaryPlayer->serial, cheer = sound().secondaryPlayer->serial;
  // The music has been on since creation, so this call must change nothing, not even the cheer it
  // would otherwise stop.
  sound().playBackgroundMusic();
  EXPECT_EQ(sound().primaryPlayer->serial, music) << "no restart";
  EXPECT_EQ(sound().secondaryPlayer->serial, cheer);
  EXPECT_TRUE(sound().secondaryPlayer->playing);
}

TEST_F(SoundManagerTest, MusicReturningDuringAMatchReplacesTheAmbienceAndCancelsItsStart) {
  // Puts the ambience on the primary player; without it the music would still be on and its return
  // would do nothing.
  sound().MatchStartSound();
  EXPECT_TRUE(sound().primaryPlayer->loop) << "the ambience loops too";
  // Leaves a delayed start pending for one second, which the returning music has to cancel.
  sound().invoke("MatchStartSound", 1.0f, &SoundManager::MatchStartSound);
  sound().playGoalSound();
  sound().playBackgroundMusic();
  EXPECT_EQ(clipOf(0), "backGroundMusic");
  EXPECT_TRUE(sound().primaryPlayer->loop);
  EXPECT_FALSE(sound().secondaryPlayer->playing);
  EXPECT_FALSE(sound().isInvoking("MatchStartSound"));
  // Runs past the one second delay, so an uncancelled start would by now have replaced the music.
  runFor(1.5f);
  EXPECT_EQ(clipOf(0), "backGroundMusic");
}

TEST_F(SoundManagerTest, DivesPickAtRandomAndASingleClipIsAlwaysThatClip) {
  bool seen[3] = {};
  // With three equally likely clips, 60 picks miss a given one with a chance of (2/3)^60, less
  // than one in ten billion.
  for (int i = 0; i < 60; ++i) {
    sound().playDiveSound();
    for (int k = 0; k < 3; ++k)
      if (sound().fifthPlayer->clip == sound().diveSounds[std::size_t(k)]) seen[k] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

  const platform::AudioClip only{"diveSounds1", 0.5f};
  // The list holds pointers, so the checks below compare addresses, not clip names.
  sound().diveSounds = {&only};
  for (int i = 0; i < 20; ++i) {
    sound().playDiveSound();
    EXPECT_EQ(sound().fifthPlayer->clip, &only);
  }
  sound().diveSounds.clear();
  sound().playDiveSound();  // a content mistake plays nothing rather than failing
  // The clip from the last successful dive is still set, which shows that the empty list was
  // handled before the player was touched.
  EXPECT_EQ(sound().fifthPlayer->clip, &only);
}

TEST_F(SoundManagerTest, MuteAndUnmuteHoldAndResumeOnlyThePrimaryPlayer) {
  sound().MatchStartSound();
  // The cheer runs alongside so that the test can show muting leaves the second player alone.
  sound().playGoalSound();
  const unsigned serial = sound().primaryPlayer->serial;
  sound().muteSounds();
  EXPECT_TRUE(sound().primaryPlayer->paused);
  EXPECT_FALSE(sound().secondaryPlayer->paused);
  EXPECT_TRUE(sound().secondaryPlayer->playing);
  sound().unMuteSound();
  EXPECT_FALSE(sound().primaryPlayer->paused);
  EXPECT_EQ(sound().primaryPlayer->serial, serial) << "resumed where it paused, not restarted";
  EXPECT_EQ(clipOf(0), "stadiumLoop");
}

}  // namespace
