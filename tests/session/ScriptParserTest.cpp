/*
 * Checks the script parser by itself, with no screen and no engine: text goes in, and a list of
 * commands or one error with its line number comes out. Tables cover the accepted lines and the
 * refused ones, and further tests look at the parsed values, at line counting and at the text the
 * recorder writes. That last part ties the formatting helpers to the parser, since a recording
 * must read back to the same values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "session/Script.h"

namespace session {
namespace {

using K = Command::Kind;

// Parses a line that must be good and hold exactly one command. The checks here do not stop the
// test, so an empty result gives back a default command instead of indexing an empty list.
Command parseOne(const std::string& line) {
  const ParsedScript p = parseScript(line);
  EXPECT_TRUE(p.ok()) << line << ": " << (p.error ? p.error->text() : "");
  EXPECT_EQ(p.commands.size(), 1u) << line;
  return p.commands.empty() ? Command{} : p.commands[0];
}

TEST(ScriptParser, GoodLines) {
  struct Case {
    const char* line;
    K kind;
  };
  // Several spellings share a kind: wait and frames both become Frames, and swipe becomes a Drag.
  // An ad outcome of held has a kind of its own, apart from the real outcomes.
  const Case cases[] = {
      {"seed 42", K::Seed},
      {"wait 1.5", K::Frames},
      {"frames 10", K::Frames},
      {"until mode == \"Run\"", K::Until},
      {"until goalDistance <= 12 within 30", K::Until},
      {"press 1 2", K::Press},
      {"move -3.5 1e2", K::Move},
      {"release 720 1280", K::Release},
      {"drag 0 0 100 100", K::Drag},
      {"drag 0 0 100 100 3", K::Drag},
      {"swipe lefttop", K::Drag},
      {"tap TournamentManager.startTournament(3)", K::Tap},
      {"pref gold -5", K::Pref},
      {"pref \"odd key\" 7", K::Pref},
      {"ads rewarded ready", K::AdsReady},
      {"ads interstitial none", K::AdsReady},
      {"ads outcome skipped", K::AdsOutcome},
      {"ads outcome held", K::AdsHold},
      {"ads end skipped", K::AdsEnd},
      {"screen 900 1280", K::Screen},
      {"screen 720 1560 0 0 34 47", K::Screen},
      {"mark", K::Mark},
      {"expect playerScore >= 1", K::Expect},
      {"expect panels.frontMenu == true", K::Expect},
      {"expect seen flash \"GOAL !\"", K::ExpectSeen},
      {"expect unseen sound whistleSound", K::ExpectUnseen},
      {"expect tappable MatchStartPanel.startMatch", K::ExpectTappable},
      {"expect untappable CrowdManager.skipPressed", K::ExpectUntappable},
      {"print", K::Print},
      {"screenshot \"out dir/shot.png\"", K::Screenshot},
      {"  print   # trailing comment", K::Print},
  };
  for (const Case& c : cases) EXPECT_EQ(parseOne(c.line).kind, c.kind) << c.line;
}

TEST(ScriptParser, ValuesOfCommands) {
  // 1.5 s at 60 frames a second is 90 frames.
  EXPECT_EQ(parseOne("wait 1.5").count, 90u);
  // 0.01 s is 0.6 of a frame, which rounds up to 1.
  EXPECT_EQ(parseOne("wait 0.01").count, 1u);  // rounded to whole frames
  // The largest 64-bit seed must survive exactly; read through a double it would be rounded to a
  // neighbouring value.
  EXPECT_EQ(parseOne("seed 18446744073709551615").count, 18446744073709551615u);
  EXPECT_EQ(parseOne("until mode == \"Goal\"").count, 120u * 60u);  // default budget
  EXPECT_EQ(parseOne("until mode == \"Goal\" within 2.5").count, 150u);

  // Inside quotes a # is text and an escaped quote does not end the string, so the whole tail
  // belongs to the value.
  const Command e = parseOne("expect flashText != \"say \\\"hi\\\" # not a comment\"");
  EXPECT_EQ(e.condition.field, "flashText");
  EXPECT_EQ(e.condition.op, Op::Ne);
  EXPECT_EQ(e.condition.value.asString(), "say \"hi\" # not a comment");
  EXPECT_EQ(parseOne("expect tieRound == false").condition.value.kind(), Json::Kind::Bool);
  EXPECT_EQ(parseOne("expect gold < 2.5").condition.value.asNumber(), 2.5);

  // A swipe is a drag from the fixed point (360, 500) over 120 units in 6 moves, so top ends at y
  // 620 and bottom at y 380.
  const Command s = parseOne("swipe top");
  EXPECT_EQ(s.x0, 360);
  EXPECT_EQ(s.y0, 500);
  EXPECT_EQ(s.x1, 360);
  EXPECT_EQ(s.y1, 620);
  EXPECT_EQ(s.moves, 6);
  const Command r = parseOne("swipe righttop");
  // A diagonal swipe is as long as a straight one: about 84.85 on each axis, since 120 is divided
  // by the square root of 2.
  EXPECT_NEAR(r.x1 - 360, r.y1 - 500, 1e-4);
  EXPECT_NEAR(std::hypot(r.x1 - 360, r.y1 - 500), 120, 1e-3);
  EXPECT_EQ(parseOne("swipe bottom").y1, 380);

  const Command p = parseOne("pref \"odd key\" -2147483648");
  EXPECT_EQ(p.text, "odd key");
  // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_EQ(p.prefValue, -2147483647 - 1);
  const Command a = parseOne("ads skippable ready");
  EXPECT_EQ(a.slot, AdSlot::Skippable);
  EXPECT_TRUE(a.ready);
  EXPECT_EQ(parseOne("ads outcome failed").outcome, platform::VideoResult::Failed);
  EXPECT_EQ(parseOne("ads end skipped").outcome, platform::VideoResult::Skipped);
  const Command seen = parseOne("expect seen sound \"whistleSound\"");
  EXPECT_EQ(seen.text, "sound");
  EXPECT_EQ(seen.value, "whistleSound");
}

TEST(ScriptParser, BadLinesNameTheirLine) {
  struct Case {
    const char* script;
    int line;
    const char* messagePart;
  };
  const Case cases[] = {
      {"dance", 1, "unknown command 'dance'"},
      {"print\n\n  # note\nwait", 4, "usage: wait"},
      {"wait -1", 1, "seconds >= 0"},
      {"wait nan", 1, "seconds"},
      {"wait 1e12", 1, "longer than a command may run"},
      {"frames 1.5", 1, "whole number"},
      {"frames 99999999999", 1, "more than a command may run"},
      {"frames 18446744073709551616", 1, "whole number"},
      {"seed -1", 1, "whole number"},
      {"seed 1 2", 1, "unexpected '2'"},
      {"press 1", 1, "usage: press"},
      {"press x 1", 1, "not a screen coordinate"},
      {"move inf 1", 1, "not a screen coordinate"},
      {"release 1 1e39", 1, "not a screen coordinate"},
      {"drag 0 0 1 1 0", 1, "1 to 10000 moves"},
      {"drag 0 0 1 1 -3", 1, "moves"},
      {"swipe up", 1, "unknown swipe 'up'"},
      {"tap", 1, "usage: tap"},
      {"pref gold 1.5", 1, "whole number"},
      {"pref gold 2147483648", 1, "whole number"},
      {"ads rewarded maybe", 1, "ready or none"},
      {"ads banner ready", 1, "unknown ad kind"},
      {"ads outcome won", 1, "unknown ad outcome"},
      {"ads end held", 1, "unknown ad outcome"},
      {"screen 900", 1, "usage: screen"},
      {"screen 900 1280 4", 1, "usage: screen"},
      {"screen 900 nan", 1, "not a screen coordinate"},
      {"expect mode = \"Run\"", 1, "unknown comparison '='"},
      {"expect mode == Run", 1, "is not a value"},
      {"expect mode < \"Run\"", 1, "only numbers"},
      {"expect mode ==", 1, "usage: expect"},
      {"expect seen flash", 1, "usage: expect seen"},
      {"until mode == \"Run\" within", 1, "usage: until"},
      {"until mode == \"Run\" after 3", 1, "expected 'within'"},
      {"until mode == \"Run\" within -2", 1, "seconds >= 0"},
      {"expect flashText == \"open", 1, "unterminated"},
      {"expect flashText == \"a\\q\"", 1, "unknown escape"},
      {"expect flashText == \"a\"b", 1, "followed by a space"},
      {"tap a\"b", 1, "quote inside a word"},
      {"print now", 1, "unexpected 'now'"},
      {"\"print\"", 1, "must not be quoted"},
      {"print\nprint\x01", 2, "control character"},
      {"mark\r\nmark\r\nbogus\r\n", 3, "unknown command"},
  };
  for (const Case& c : cases) {
    const ParsedScript p = parseScript(c.script);
    ASSERT_FALSE(p.ok()) << c.script;
    EXPECT_EQ(p.error->line, c.line) << c.script;
    EXPECT_NE(p.error->message.find(c.messagePart), std::string::npos)
        << c.script << " -> " << p.error->message;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the line number.
    EXPECT_EQ(p.error->text().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
  }
}

TEST(ScriptParser, CommentsBlankLinesAndLineEndings) {
  const ParsedScript p =
      parseScript("\xEF\xBB\xBF# a demo\r\n\r\nseed 3\r\n\t\nprint # all\nwait 1");
  ASSERT_TRUE(p.ok()) << p.error->text();
  ASSERT_EQ(p.commands.size(), 3u);
  EXPECT_EQ(p.commands[0].line, 3);
  EXPECT_EQ(p.commands[1].line, 5);
  EXPECT_EQ(p.commands[2].line, 6);
  EXPECT_TRUE(parseScript("").ok());
  EXPECT_TRUE(parseScript("\n\n# nothing\n").commands.empty());
}

TEST(ScriptParser, RecordedLinesReadBack) {
  // The recorder writes coordinates and keys that must parse to the very same values.
  const float xs[] = {359.999969f, 0.1f, -1e-7f, 84.852814f, 1e30f};
  for (float x : xs) {
    const Command c = parseOne("press " + formatCoordinate(x) + " 0");
    // Compared exactly, not nearly: a replayed pointer position that differed in its last bit
    // could lead to a different run.
    EXPECT_EQ(c.x0, x);
  }
  // Each key but the first would be misread if it were written bare: as two words, a stray quote,
  // an escape, a comment or nothing at all.
  const std::string keys[] = {"gold", "two words", "quote\"d", "back\\slash", "#hash", ""};
  for (const std::string& k : keys) {
    const ParsedScript p = parseScript("pref " + quoteIfNeeded(k) + " 1");
    if (k.empty()) {
      EXPECT_FALSE(p.ok());  // an empty key is refused, never written
      continue;
    }
    ASSERT_TRUE(p.ok()) << k;
    EXPECT_EQ(p.commands[0].text, k);
  }
}

}  // namespace
}  // namespace session
