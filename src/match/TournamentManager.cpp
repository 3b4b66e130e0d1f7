/*
 * Runs a knockout competition inside one array. startTournament sets the type, draws the bracket
 * and passes the first match to MatchManager; matchOver books a win, and playNextMatch then
 * simulates the other pairs, moves the winners to the front of teamArray and starts the next
 * stage. currentTournamentLevel tells which part of the array is live, so results must be filled
 * in before the level moves on. Friendlies take the same path but stay outside the bracket stages.
 */
#include "match/TournamentManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/CentralModeManager.h"
#include "core/PreferenceKeys.h"
#include "match/InterLevelManager.h"
#include "match/MatchManager.h"
#include "match/StadiumBackGroundManager.h"
#include "presentation/CrackerManager.h"
#include "presentation/UIManager.h"

using Levels = TournamentManager::TournamentLevels;
using Type = TournamentManager::TournamentType;
using Difficulty = InterLevelManager::Level;

namespace {
constexpr std::string_view kUnlockedKey = PreferenceKeys::tournamentsUnlocked;
constexpr std::string_view kFriendlyKey = PreferenceKeys::friendlyMatchDifficulty;

// The draw's fixed layout: the player sits in slot 15; these slots get the other playable
// countries and the non-playable ones, so the player only ever meets a playable team.
constexpr int kPlayableSlots[] = {4, 14, 12, 13, 8, 10, 6};
// Traced through the stages: slot 14 is the first opponent; 12 and 13 are both playable, so the
// quarter-final one is too; 8 beats 9 and 10 beats 11, which settles the semifinal; 4 and 6 bring
// a playable team out of slots 4 to 7, and it beats whoever comes from slots 0 to 3 to reach the
// Final.
constexpr int kNonPlayableSlots[] = {0, 1, 2, 3, 5, 7, 9, 11};

// Difficulty by stage (row) and competition (column, ChampionsTrophy..Olympics).
constexpr Difficulty kStageDifficulty[4][5] = {
    {Difficulty::VERYEASY, Difficulty::VERYEASY, Difficulty::EASY, Difficulty::EASY,
     Difficulty::MEDIUM},
    {Difficulty::VERYEASY, Difficulty::EASY, Difficulty::EASY, Difficulty::MEDIUM,
     Difficulty::MEDIUM},
    {Difficulty::EASY, Difficulty::EASY, Difficulty::MEDIUM, Difficulty::MEDIUM, Difficulty::HARD},
    {Difficulty::EASY, Difficulty::MEDIUM, Difficulty::MEDIUM, Difficulty::HARD, Difficulty::HARD},
};

// Rests on the enum order, knockOuts 0 to Final 3, with Friendly and Over above it. It doubles as
// the bounds check before a stage is used as an index.
bool isStage(Levels l) {
  return l >= Levels::knockOuts && l <= Levels::Final;
}
// The same split by country value fills the two pools in intializeTournament.
bool isStrong(int team) {
  return team < kPlayableCountryCount;
}
}  // namespace

const char* toString(TournamentManager::TournamentLevels l) {
  switch (l) {
    case Levels::knockOuts:
      return "knockOuts";
    case Levels::QuaterFinal:
      return "QuaterFinal";
    case Levels::Semifinal:
      return "Semifinal";
    case Levels::Final:
      return "Final";
    case Levels::Friendly:
      return "Friendly";
    case Levels::Over:
      return "Over";
  }
  return "";
}

const char* toString(TournamentManager::TournamentType t) {
  switch (t) {
    case Type::Friendly:
      return "Friendly";
    case Type::ChampionsTrophy:
      return "ChampionsTrophy";
    case Type::MarrowfenCup:
      return "MarrowfenCup";
    case Type::WorldCup:
      return "WorldCup";
    case Type::WorldHockyCup:
      return "WorldHockyCup";
    case Type::Olympics:
      return "Olympics";
  }
  return "";
}

void TournamentManager::awake() {
  Singleton::awake();
  // Room for every draw up front, so a new competition never grows the pools.
  playAbleTeams.reserve(kCountryCount);
  nonPlayAbleTeams.reserve(kCountryCount);
}

void TournamentManager::start() {
  takeInstances();
  // Until intializeTournament draws, every slot reads as country 0, not as empty.
  teamArray.fill(0);
  playAbleTeams.clear();
  nonPlayAbleTeams.clear();
  if (MatchEndUI) MatchEndUI->setActive(false);
}

void TournamentManager::takeInstances() {
  if (!interlevelManager) interlevelManager = InterLevelManager::Instance(engine());
  if (!matchManager) matchManager = MatchManager::Instance(engine());
}

// ---- Persisted progress ---------------------------------------------------------------

int TournamentManager::TournamentsUnlocked() const {
  return engine().prefs().getInt(kUnlockedKey, PreferenceKeys::tournamentsUnlockedDefault);
}
void TournamentManager::TournamentsUnlocked(int value) {
  engine().prefs().setInt(kUnlockedKey, value);
}
// Holds a count of friendly wins, not a level: matchOver adds one per win and
// setCurrentMatchDifficulty turns the count into a level.
int TournamentManager::FriendlyMatchDifficulty() const {
  return engine().prefs().getInt(kFriendlyKey, 0);
}
void TournamentManager::FriendlyMatchDifficulty(int value) {
  engine().prefs().setInt(kFriendlyKey, value);
}

// ---- Bracket and results --------------------------------------------------------------

void TournamentManager::startTournament(int index) {
  takeInstances();
  // An index outside 0..5 leaves the previous type in place, and the backdrop, level and match
  // below then follow that one.
  setTournamentType(index);
  StadiumBackGroundManager::Instance(engine())->AssignStadiumTexture(currentTournamentType);
  if (TournamentPanel) TournamentPanel->setActive(false);
  // Runs for friendlies too, which also resets the time scale and the flag cells.
  intializeTournament();
  const bool friendly = currentTournamentType == Type::Friendly;
  currentTournamentLevel = friendly ? Levels::Friendly : Levels::knockOuts;
  matchManager->startMatch(friendly, true);
}

void TournamentManager::setTournamentType(int i) {
  if (i >= 0 && i <= static_cast<int>(Type::Olympics)) currentTournamentType = Type(i);
}

void TournamentManager::intializeTournament() {
  takeInstances();
  // Leaving a paused match for the menu left game time frozen.
  engine().clock().setTimeScale(1);
  // Only the later columns are blanked; the sixteen knockout cells are rewritten below, slot 15
  // first and the other fifteen in the two loops.
  refreshLevelTextures();

  const int player = interlevelManager->getPlayerCountryIndex();
  teamArray[kBracketSize - 1] = player;
  assignTexture(Levels::knockOuts, kBracketSize - 1);

  // Start from empty pools and leave the player's own country out of both, so a draw can
  // neither grow them nor place the player twice.
  playAbleTeams.clear();
  nonPlayAbleTeams.clear();
  for (int c = 0; c < kPlayableCountryCount; ++c)
    if (c != player) playAbleTeams.push_back(c);
  for (int c = kPlayableCountryCount; c < kCountryCount; ++c)
    if (c != player) nonPlayAbleTeams.push_back(c);

  // Each pool falls back on the other; that only happens for a non-playable player
  // country, which leaves one playable team over for the last non-playable slot.
  for (int slot : kPlayableSlots) {
    int team = getPlayAbleTeam();
    if (team < 0) team = getNonPlayAbleTeam();
    teamArray[static_cast<std::size_t>(slot)] = team;
    assignTexture(Levels::knockOuts, slot);
  }
  for (int slot : kNonPlayableSlots) {
    int team = getNonPlayAbleTeam();
    if (team < 0) team = getPlayAbleTeam();
    teamArray[static_cast<std::size_t>(slot)] = team;
    assignTexture(Levels::knockOuts, slot);
  }
}

// Draws without replacement. The upper bound of range has to be exclusive because pos indexes the
// pool: three teams give 0, 1 or 2. An empty pool gives -1, which callers take as the sign to try
// the other pool.
int TournamentManager::pickFrom(std::vector<int>& pool) {
  if (pool.empty()) return -1;
  const int pos = engine().random().range(0, static_cast<int>(pool.size()));
  const int team = pool[static_cast<std::size_t>(pos)];
  // The pools hold each country once, so searching by value removes the very entry drawn.
  pool.erase(std::find(pool.begin(), pool.end(), team));
  return team;
}

int TournamentManager::getPlayAbleTeam() {
  return pickFrom(playAbleTeams);
}
int TournamentManager::getNonPlayAbleTeam() {
  return pickFrom(nonPlayAbleTeams);
}

// A coin toss picks which pool is asked first; -1 comes back only when both are empty.
int TournamentManager::getNextTeam() {
  if (engine().random().range(0, 2) != 0) {
    const int team = getPlayAbleTeam();
    return team >= 0 ? team : getNonPlayAbleTeam();
  }
  const int team = getNonPlayAbleTeam();
  return team >= 0 ? team : getPlayAbleTeam();
}

// A playable team beats a non-playable one outright; chance decides only between two of the same
// kind.
int TournamentManager::randomMatch(int team1Index, int team2Index) {
  const bool strong1 = isStrong(team1Index), strong2 = isStrong(team2Index);
  if (strong1 && !strong2) return team1Index;
  if (strong2 && !strong1) return team2Index;
  return engine().random().range(0, 2) == 0 ? team1Index : team2Index;
}

int TournamentManager::getTeamPower(int teamIndex) const {
  return isStrong(teamIndex) ? 1 : 0;
}

// Plays out the stage just finished, taking the player as winner of its own pair. After the
// knockouts, pairs 0 to 6 (slots 0 to 13) are decided, slots 14 and 15 are skipped and the player
// goes into slot 7. Entries past the new stage keep old values that no longer count. Final,
// Friendly and Over change nothing.
void TournamentManager::fillResults(TournamentLevels level) {
  takeInstances();
  int pairs = 0;
  switch (level) {
    case Levels::knockOuts:
      pairs = 7;
      break;
    case Levels::QuaterFinal:
      pairs = 3;
      break;
    case Levels::Semifinal:
      pairs = 1;
      break;
    default:
      return;
  }
  // The winners appear in the column of the coming stage, while the pair count belongs to the
  // finished one.
  const auto next = getNextLevel(level);
  // Slot i is written only after slots 2i and 2i+1 were read, so in place is safe.
  for (int i = 0; i < pairs; ++i) {
    const auto a = static_cast<std::size_t>(2 * i);
    teamArray[static_cast<std::size_t>(i)] = randomMatch(teamArray[a], teamArray[a + 1]);
    assignTexture(next, i);
  }
  teamArray[static_cast<std::size_t>(pairs)] = interlevelManager->getPlayerCountryIndex();
  assignTexture(next, pairs);
}

// The opponent stands just before the player, who holds the last live slot: 14 of 16, 6 of 8, 2 of
// 4, and 0 of 2 for the Final, which takes the default. Friendly and Over also give 0, so the
// caller has to rule them out first.
int TournamentManager::geteamsToCheck(TournamentLevels level) const {
  switch (level) {
    case Levels::knockOuts:
      return 14;
    case Levels::QuaterFinal:
      return 6;
    case Levels::Semifinal:
      return 2;
    default:
      return 0;
  }
}

TournamentManager::TournamentLevels TournamentManager::getNextLevel(TournamentLevels level) const {
  switch (level) {
    case Levels::knockOuts:
      return Levels::QuaterFinal;
    case Levels::QuaterFinal:
      return Levels::Semifinal;
    case Levels::Semifinal:
      return Levels::Final;
    default:
      return Levels::Over;
  }
}

// With randomly set, gives a playable country other than the player's. Otherwise it reads the
// bracket, so intializeTournament must have run, and fillResults for each stage after the first;
// Friendly and Over give -1.
int TournamentManager::getEnemyTeamIndex(bool randomly) {
  takeInstances();
  if (randomly) {
    const int player = interlevelManager->getPlayerCountryIndex();
    int candidates[kPlayableCountryCount];
    int count = 0;
    for (int c = 0; c < kPlayableCountryCount; ++c)
      if (c != player) candidates[count++] = c;
    // Drawn over the whole list: seven entries for a playable player country, all eight
    // otherwise, so every candidate can come up.
    const int team = candidates[engine().random().range(0, count)];
    engine().log().info("team index " + std::to_string(team));
    return team;
  }
  if (!isStage(currentTournamentLevel)) return -1;
  return teamArray[static_cast<std::size_t>(geteamsToCheck(currentTournamentLevel))];
}

// OnGoingMatch lets a match end once: a repeated call returns before it could count a second win.
// SetMatchFlag(true) arms it again.
void TournamentManager::matchOver() {
  if (!OnGoingMatch) return;
  OnGoingMatch = false;

  auto* modes = CentralModeManager::Instance(engine());
  modes->SetMode(CentralModeManager::PlayMode::VictoryCheer);
  CrackerManager::Instance(engine())->Play(true);
  UIManager::Instance(engine())->setTopPanelVisible(false);

  // The cheer and the crackers above run for either result; only a win goes on to change stored
  // progress.
  if (!modes->didPLayerWon()) return;

  if (currentTournamentLevel == Levels::Final) {
    unlockNextTournament();
    engine().analytics().customEvent(getCurrentTournamentType());
  }
  if (currentTournamentType == Type::Friendly) {
    const int won = FriendlyMatchDifficulty();
    // Stays at INT_MAX, since one more would overflow a signed int, which is undefined behaviour.
    FriendlyMatchDifficulty(won < INT_MAX ? won + 1 : won);
    engine().analytics().customEvent(getCurrentTournamentType());
  }
}

// The text is both the label on the pre-match panel and the analytics event name in matchOver, so
// rewording it changes both. Being const, it cannot call takeInstances, hence the fixed country
// name while the manager is not yet fetched.
std::string TournamentManager::getCurrentTournamentType() const {
  switch (currentTournamentType) {
    case Type::Friendly: {
      std::string title(interlevelManager ? interlevelManager->getPlayerCountryName()
                                          : std::string_view("India"));
      title += " Tour 2019";
      return title;
    }
    case Type::ChampionsTrophy:
      return "Champions Trophy";
    case Type::MarrowfenCup:
      return "Marrowfen Cup";
    case Type::WorldCup:
      return "World Cup";
    case Type::WorldHockyCup:
      return "World Hockey League";
    case Type::Olympics:
      return "Olympics";
  }
  return {};
}

std::string_view TournamentManager::getCurrentMatchLevel() const {
  switch (currentTournamentLevel) {
    case Levels::knockOuts:
      return "Knock Outs";
    case Levels::QuaterFinal:
      return "Quarter Final";
    case Levels::Semifinal:
      return "Semi Final";
    case Levels::Final:
      return "Final";
    case Levels::Friendly:
      return "Friendly Match";
    case Levels::Over:
      return "";
  }
  return "";
}

// ---- Progression and difficulty -------------------------------------------------------

void TournamentManager::unlockNextTournament() {
  // Olympics is left out because no competition follows it.
  const int t = static_cast<int>(currentTournamentType);
  if (t < static_cast<int>(Type::ChampionsTrophy) || t > static_cast<int>(Type::WorldHockyCup))
    return;
  // Only a win in the newest open competition counts: type 2 with 2 stored gives 3, while winning
  // type 1 again with 3 stored changes nothing.
  if (TournamentsUnlocked() == t) TournamentsUnlocked(t + 1);
}

void TournamentManager::setCurrentMatchDifficulty() {
  takeInstances();
  if (currentTournamentType == Type::Friendly) {
    const int won = FriendlyMatchDifficulty();
    // 0 or 1 wins give VERYEASY, 2 to 4 EASY, and 5 or more MEDIUM; a friendly never reaches HARD.
    interlevelManager->DifficultyLevel = won <= 1   ? Difficulty::VERYEASY
                                         : won <= 4 ? Difficulty::EASY
                                                    : Difficulty::MEDIUM;
    return;
  }
  const int type = static_cast<int>(currentTournamentType);
  if (type < static_cast<int>(Type::ChampionsTrophy) || type > static_cast<int>(Type::Olympics))
    return;
  if (!isStage(currentTournamentLevel)) return;
  // The column is type - 1 because Friendly holds value 0: a WorldCup (3) Semifinal (2) reads row
  // 2, column 2, which is MEDIUM. The checks above keep both indices inside the table; when one
  // fails, the old level stays.
  interlevelManager->DifficultyLevel =
      kStageDifficulty[static_cast<int>(currentTournamentLevel)][type - 1];
}

// Repaints every marker before lighting the current one, so the previous stage's highlight goes
// out. Friendly and Over light none.
void TournamentManager::setActiveSlab() {
  if (FlagBackColors.size() < 2) return;
  for (auto* marker : Images)
    if (marker) marker->color = FlagBackColors[0];
  const auto stage = static_cast<std::size_t>(currentTournamentLevel);
  if (isStage(currentTournamentLevel) && stage < Images.size() && Images[stage])
    Images[stage]->color = FlagBackColors[1];
}

void TournamentManager::SetMatchFlag(bool value) {
  OnGoingMatch = value;
}

void TournamentManager::refreshLevelTextures() {
  for (auto* col : {&quaterFinalBlocks, &semifinalBlocks, &FinalBlocks})
    for (auto* cell : *col)
      if (cell) cell->picture = NullSprite;
}

std::vector<platform::Image*>* TournamentManager::column(TournamentLevels level) {
  switch (level) {
    case Levels::knockOuts:
      return &knockOutBlocks;
    case Levels::QuaterFinal:
      return &quaterFinalBlocks;
    case Levels::Semifinal:
      return &semifinalBlocks;
    case Levels::Final:
      return &FinalBlocks;
    default:
      return nullptr;
  }
}

void TournamentManager::assignTexture(TournamentLevels level, int i) {
  auto* cells = column(level);
  // The column's size guards the cell and kBracketSize guards teamArray. interlevelManager must
  // already be set, which intializeTournament and fillResults see to with takeInstances.
  if (!cells || i < 0 || i >= static_cast<int>(cells->size()) || i >= kBracketSize) return;
  auto* cell = (*cells)[static_cast<std::size_t>(i)];
  if (cell)
    cell->picture = interlevelManager->getCountryTexture(teamArray[static_cast<std::size_t>(i)]);
}

void TournamentManager::setEndPanels() {
  SetMatchEndUI(true);
  UIManager::Instance(engine())->setTopPanelVisible(false);
  UIManager::Instance(engine())->setMatchOverTextFalse();
}

// Switches the same backdrop that MatchStartPanel raises with its delayed call.
void TournamentManager::SetMatchEndUI(bool v) {
  UIManager::Instance(engine())->SetBackPanel(v);
  if (MatchEndUI) MatchEndUI->setActive(v);
}

void TournamentManager::playNextMatch() {
  takeInstances();
  // Must come before the level moves on, since fillResults works from the stage just played. For a
  // friendly it does nothing.
  if (currentTournamentLevel != Levels::Final) fillResults(currentTournamentLevel);
  switch (currentTournamentLevel) {
    case Levels::knockOuts:
    case Levels::QuaterFinal:
    case Levels::Semifinal:
      // Moved on before startMatch, so that getEnemyTeamIndex reads the new stage's slot, 6 after
      // the knockouts.
      currentTournamentLevel = getNextLevel(currentTournamentLevel);
      matchManager->startMatch(false, true);
      SetMatchEndUI(false);
      return;
    // Final, Friendly and Over end here: no match is started and the tournament panel returns.
    default:
      currentTournamentLevel = Levels::Over;
      if (TournamentPanel) TournamentPanel->setActive(true);
      SetMatchEndUI(false);
      return;
  }
}

// Level and bracket stay untouched; the false second argument tells startMatch not to select a
// next team.
void TournamentManager::playSameMatchAgain() {
  takeInstances();
  const bool friendly = currentTournamentLevel == Levels::Friendly;
  SetMatchEndUI(false);
  matchManager->startMatch(friendly, false);
}

// Leaves level and bracket as they were; startTournament sets both anew and hides the panel again.
void TournamentManager::menuButtonPressed() {
  if (TournamentPanel) TournamentPanel->setActive(true);
  SetMatchEndUI(false);
}
