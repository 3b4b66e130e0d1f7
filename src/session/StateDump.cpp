/*
 * Turns the running game into one JSON object of named values and finds where a finger could press
 * a named button. A dump reads the managers through their Instance() lookups at the moment of the
 * call, while components without such a lookup come from pointers that are searched for once, when
 * the screen exists, and then reused. Small helpers translate labels, colours, aim points and
 * dressed figures into text, and a source that is null drops its key or falls back to a fixed
 * value. The tap search keeps no state and goes through the buttons afresh each time.
 */
#include "session/StateDump.h"

#include "content/ChallengeBoard.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/Pictures.h"
#include "content/Strings.h"
#include "core/CentralModeManager.h"
#include "core/PreferenceKeys.h"
#include "goalkeeping/GoalManager.h"
#include "match/Country.h"
#include "match/InterLevelManager.h"
#include "match/MatchEndPanel.h"
#include "match/MatchManager.h"
#include "match/TournamentManager.h"
#include "platform/Render.h"
#include "player/Ball.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "presentation/DressManager.h"
#include "presentation/RatingPanel.h"
#include "presentation/UIManager.h"
#include "run/Enemy.h"
#include "run/GroundManager.h"
#include "run/Medal.h"
#include "run/TrackPos.h"

namespace session {

namespace {

// A null label leaves the key out, so a label that is missing can be told from one that shows an
// empty text.
void setText(Json& j, std::string_view key, const platform::Label* label) {
  if (label) j.set(key, Json::string(label->text));
}

// Opaque white reads "1,1,1,1" and a half value "0.5", since %g drops trailing zeros. With its six
// significant digits, four values and three commas fit the 64 bytes even in exponent form.
std::string colorText(platform::Color c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g,%g,%g,%g", double(c.r), double(c.g), double(c.b), double(c.a));
  return buf;
}

// A null component, or one without an object, counts as inactive. The result is also added up as 0
// or 1 by the counts in dump().
bool activeInScene(const platform::Component* c) {
  return c && c->gameObject() && c->gameObject()->activeInHierarchy();
}

// The goal point the ball is aimed at, by the field names of the goal manager.
std::string ballTargetName(const Ball& ball) {
  // Tested before the goal points, so a zero target reads "none" wherever those points lie.
  if (ball.target.isZero()) return "none";
  if (const GoalManager* g = GoalManager::Instance(ball.engine())) {
    // The ball holds only a position, so the name is recovered by comparing it with where the
    // points are now. If two points coincide, the one listed first gives the name.
    const std::pair<const char*, platform::GameObject*> points[] = {
        {"leftTop", g->leftTop},         {"rightTop", g->rightTop}, {"leftBottom", g->leftBottom},
        {"rightBottom", g->rightBottom}, {"bottom", g->bottom},     {"up", g->up}};
    for (const auto& [name, object] : points)
      if (object && approxEqual(object->position(), ball.target)) return name;
  }
  return "other";  // e.g. the shooting spot the ball rolls to
}

// What a dressed figure shows: whether it is in the scene and drawn, whether it casts its
// shadow, and whose kit its body wears ("none" for the plain kit a figure has before anyone
// dresses it, "tinted" for a kit whose colours its material changes).
Json figureState(const platform::GameObject* figure) {
  // A null figure is accepted and gives shown false, shadow false and kit "none", so callers can
  // pass on a missing object and the keys stay the same.
  Json f = Json::object();
  // The body is found by its place among the children, so reordering a figure's children changes
  // what is reported here.
  const platform::GameObject* body = figure ? figure->child(3) : nullptr;
  const auto* r = body ? body->getComponentInChildren<platform::MeshRenderer>() : nullptr;
  f.set("shown", Json::boolean(figure && figure->activeInHierarchy() && r && r->visible));
  const auto* shadow = figure ? figure->getComponent<platform::BlobShadow>() : nullptr;
  f.set("shadow",
        Json::boolean(figure && figure->activeInHierarchy() && shadow && shadow->enabled));
  // The loop does not stop at a match: if two countries shared a picture, the later one would be
  // named. Without a renderer it does not run at all.
  std::string kit = "none";
  for (int c = 0; r && c < kPlayableCountryCount; ++c)
    if (r->material.mainTexture == content::kitPicture(c)) kit = toString(Country(c));
  if (r && kit != "none") {
    const platform::Color tint = r->material.color;
    // One channel under 0.85 is enough to replace the country's name: a tint of 1, 0.9, 0.86 keeps
    // it, while 1, 0.8, 1 reads "tinted". A figure whose kit is "none" is not tested.
    if (std::min({tint.r, tint.g, tint.b}) < 0.85f) kit = "tinted";
  }
  f.set("kit", Json::string(kit));
  return f;
}

// The camera the frame is drawn from: the active one with the highest priority.
const platform::Camera* activeCamera(const platform::Engine& e) {
  // Only a strictly higher priority replaces the best so far, so among equals the first in object
  // order wins. With no active camera the result is null and the dump has no "camera" key.
  const platform::Camera* best = nullptr;
  for (const auto& o : e.objects())
    if (const auto* c = o->getComponent<platform::Camera>();
        c && c->enabled && o->activeInHierarchy() && (!best || c->priority > best->priority))
      best = c;
  return best;
}

}  // namespace

// Before the screen is built this returns without setting found_, so a later dump tries again.
// After that the search is not repeated: components added later are not counted, and those found
// must live as long as the dump is used.
void StateDump::findComponents() {
  if (found_ || !session_.built()) return;
  found_ = true;
  const platform::Engine& e = session_.engine();
  player_ = e.findComponent<Player>();
  ratingPanel_ = e.findComponent<RatingPanel>();
  matchEndPanel_ = e.findComponent<MatchEndPanel>();
  for (const auto& o : e.objects()) {
    for (const platform::Component* c : o->components()) {
      if (auto* en = dynamic_cast<const Enemy*>(c)) enemies_.push_back(en);
      if (auto* m = dynamic_cast<const Medal*>(c)) medals_.push_back(m);
      // The flash mark is read only during this search, so a renderer marked afterwards stays out
      // of the count.
      if (auto* r = dynamic_cast<const platform::MeshRenderer*>(c); r && r->flash)
        flashes_.push_back(r);
      if (auto* sh = dynamic_cast<const platform::CameraShake*>(c)) shakes_.push_back(sh);
      // A single pointer, unlike the lists above: with several such components the last one found
      // is kept.
      if (auto* sm = dynamic_cast<const platform::SlowMotion*>(c)) slowMotion_ = sm;
    }
  }
}

// The pointers must be looked up first, because values further down depend on them. Before the
// screen is built they are null or empty, so "ratingsDone" and "clockCaption" are missing, while
// "shakes", "slowMotions" and "flashesDrawn" are still written, as 0.
Json StateDump::dump() {
  findComponents();
  platform::Engine& e = session_.engine();
  Json j = Json::object();
  const CentralModeManager* modes = CentralModeManager::Instance(e);
  if (modes) j.set("mode", Json::string(toString(modes->playMode)));
  j.set("timeScale", Json::number(e.clock().timeScale()));
  j.set("gameTime", Json::number(e.clock().time()));
  if (modes) {
    j.set("playerScore", Json::number(modes->playerScore));
    j.set("enemyScore", Json::number(modes->enemyScore));
  }
  if (const GroundManager* g = GroundManager::Instance(e))
    j.set("goalDistance", Json::number(g->goalDistance));
  if (const PlayerManager* p = PlayerManager::Instance(e))
    j.set("playerLane", Json::string(toString(p->PlayerPos)));
  if (const MatchManager* m = MatchManager::Instance(e)) {
    j.set("roundString", Json::string(m->getRoundString()));
    j.set("roundsRemaining", Json::number(m->roundsRemaining));
    j.set("tieRound", Json::boolean(m->tieRound));
  }
  if (const InterLevelManager* l = InterLevelManager::Instance(e)) {
    j.set("difficulty", Json::string(toString(l->DifficultyLevel)));
    j.set("playerCountry", Json::string(toString(l->PLayerCountry())));
    j.set("enemyCountry", Json::string(toString(l->enemyCountry)));
  }
  const TournamentManager* t = TournamentManager::Instance(e);
  if (t) {
    j.set("tournamentType", Json::string(toString(t->currentTournamentType)));
    j.set("tournamentLevel", Json::string(toString(t->currentTournamentLevel)));
    j.set("tournamentsUnlocked", Json::number(t->TournamentsUnlocked()));
    j.set("friendlyMatchDifficulty", Json::number(t->FriendlyMatchDifficulty()));
  }
  if (ratingPanel_) j.set("ratingsDone", Json::boolean(ratingPanel_->RatingsDone()));
  // The wallet as stored: the manager's cached counts may lag the store.
  const platform::PreferenceStore& prefs = e.preferenceStorage();
  // A medal count that was never stored reads as 0.
  j.set("gold", Json::number(prefs.getInt(PreferenceKeys::gold, 0)));
  j.set("silver", Json::number(prefs.getInt(PreferenceKeys::silver, 0)));
  j.set("bronze", Json::number(prefs.getInt(PreferenceKeys::bronze, 0)));
  if (t) {
    j.set("onGoingMatch", Json::boolean(t->OnGoingMatch));
    Json bracket = Json::array();
    // Teams are written as the plain numbers of the array, in its order, whereas the two countries
    // above are written as text.
    for (int team : t->teamArray) bracket.push(Json::number(team));
    j.set("bracket", std::move(bracket));
  }
  // Guarded so that a count of 0 means no enemy or medal is active, not that there is no screen
  // yet.
  if (session_.built()) {
    int n = 0;
    for (const Enemy* en : enemies_) n += activeInScene(en);
    j.set("activeEnemies", Json::number(n));
    n = 0;
    for (const Medal* m : medals_) n += activeInScene(m);
    j.set("activeMedals", Json::number(n));
  }
  // The manager can exist without a ball, so both are checked before the target is read.
  const Ball* ball = PlayerManager::Instance(e) ? PlayerManager::Instance(e)->ball : nullptr;
  if (ball) j.set("ballTarget", Json::string(ballTargetName(*ball)));
  if (player_) j.set("shotClockRunning", Json::boolean(player_->clockRunning()));
  if (const GoalManager* g = GoalManager::Instance(e)) {
    Json flags = Json::object();
    flags.set("left", Json::boolean(g->leftFlag));
    flags.set("right", Json::boolean(g->rightFlag));
    flags.set("up", Json::boolean(g->upFlag));
    flags.set("down", Json::boolean(g->downFlag));
    j.set("keeperFlags", std::move(flags));
  }
  const UIManager* ui = UIManager::Instance(e);
  if (ui) setText(j, "flashText", ui->flashText);
  if (const GroundManager* g = GroundManager::Instance(e))
    setText(j, "goalDistanceLabel", g->goalDisUI);
  // The label itself is checked too, because its colour is read directly, without the null test
  // that setText() makes.
  if (const MatchManager* m = MatchManager::Instance(e); m && m->Rounds) {
    setText(j, "roundLabel", m->Rounds);
    j.set("roundLabelColor", Json::string(colorText(m->Rounds->color)));
  }
  // These are the texts on the labels, while "playerScore" and "gold" above are the values behind
  // them, so a display that lags behind shows up as a difference.
  if (ui) {
    Json scores = Json::object();
    setText(scores, "player", ui->playerScore);
    setText(scores, "enemy", ui->enemyScore);
    j.set("scoreLabels", std::move(scores));
    Json medals = Json::object();
    setText(medals, "gold", ui->GoldMedal);
    setText(medals, "silver", ui->SilverMedal);
    setText(medals, "bronze", ui->BronzeMedal);
    j.set("medalLabels", std::move(medals));
  }
  if (matchEndPanel_) setText(j, "matchStatus", matchEndPanel_->MatchStatus);
  if (player_) setText(j, "clockCaption", player_->UIClockText);
  j.set("adShowing", Json::boolean(e.localAds().showing()));
  if (const platform::Camera* cam = activeCamera(e))
    j.set("camera", Json::string(cam->gameObject()->name));
  if (const DressManager* d = DressManager::Instance(e)) {
    Json figures = Json::object();
    figures.set("avatar", figureState(d->player));
    figures.set("standingPlayer", figureState(d->standingPlayer));
    // Both captains are children of one object, the player's first and the enemy's second. When
    // that object is null, both entries are still written, as figures not shown.
    const platform::GameObject* captains = d->matchStartCaptains;
    figures.set("playerCaptain", figureState(captains ? captains->child(0) : nullptr));
    figures.set("enemyCaptain", figureState(captains ? captains->child(1) : nullptr));
    figures.set("diver", figureState(d->diverPLayer));
    j.set("figures", std::move(figures));
  }

  // The device's settings, and what the comfort ones hold back: shakes shown, slow-downs
  // asked for, camera flashes drawn now.
  const platform::Settings& settings = e.settings();
  Json comfort = Json::object();
  comfort.set("language",
              Json::string(content::languageCode(content::Language(settings.language()))));
  comfort.set("textSize", Json::number(settings.get(platform::Settings::TextSize)));
  comfort.set("effectsVolume", Json::number(settings.get(platform::Settings::EffectsVolume)));
  comfort.set("musicVolume", Json::number(settings.get(platform::Settings::MusicVolume)));
  comfort.set("vibration", Json::boolean(settings.vibration()));
  comfort.set("reducedMotion", Json::boolean(settings.reducedMotion()));
  comfort.set("leftHanded", Json::boolean(settings.leftHanded()));
  comfort.set("colourSafe", Json::boolean(settings.colourSafe()));
  unsigned shakes = 0;
  // Adds up the counters that the shake components keep themselves, whereas the flashes below are
  // counted afresh from what is drawn at this moment.
  for (const platform::CameraShake* sh : shakes_) shakes += sh->played;
  comfort.set("shakes", Json::number(shakes));
  comfort.set("slowMotions", Json::number(slowMotion_ ? slowMotion_->requests : 0));
  int flashes = 0;
  for (const platform::MeshRenderer* r : flashes_) flashes += activeInScene(r) && r->drawn();
  comfort.set("flashesDrawn", Json::number(flashes));
  j.set("settings", std::move(comfort));

  // Uses builtScreen() because screen() would build the screen on demand, and a dump would then
  // change the run it describes.
  if (const content::PlayScreen* s = session_.builtScreen()) {
    Json panels = Json::object();
    for (const auto& [name, object] : s->panels)
      panels.set(name, Json::boolean(object && object->activeInHierarchy()));
    // Checked after the loop so that a registered panel of this name keeps its own value. The
    // session's answer fills in only when there is none.
    if (!panels.find("demoAd")) panels.set("demoAd", Json::boolean(session_.demoAdShown()));
    j.set("panels", std::move(panels));
  }
  Json interactable = Json::object();
  for (const platform::Button* b : e.ui().buttons()) {
    // Inactive buttons are left out, so a missing binding means no such button is showing, while
    // false means one is showing but refuses presses.
    if (!b->gameObject() || !b->gameObject()->activeInHierarchy() || b->binding.empty()) continue;
    // Several buttons may share a binding: one that would act is enough.
    const Json* seen = interactable.find(b->binding);
    // A true value is not overwritten: false then true gives true, and so does true then false.
    // The enabled state and the position are not looked at, so true here does not promise that
    // tapTarget() finds a button.
    if (!seen || !seen->asBool()) interactable.set(b->binding, Json::boolean(b->interactable));
  }
  j.set("interactable", std::move(interactable));
  // What the challenges' board and banner say, while they show.
  if (const auto* c = session_.engine().findComponent<content::ChallengeBoard>()) {
    // The object is written whenever the component exists, and stays empty while neither the board
    // nor the banner shows.
    Json board = Json::object();
    if (c->board && c->board->activeInHierarchy()) {
      board.set("title", Json::string(c->title->text));
      board.set("note", Json::string(c->note->text));
      Json lines = Json::array();
      // Every row is written, used or not. A row with two empty texts reads " | ".
      for (int i = 0; i < content::ChallengeBoard::kLines; ++i)
        lines.push(
            Json::string(c->left[std::size_t(i)]->text + " | " + c->right[std::size_t(i)]->text));
      board.set("lines", std::move(lines));
    }
    if (c->banner && c->banner->activeInHierarchy())
      board.set("banner", Json::string(c->bannerText->text));
    j.set("challenge", std::move(board));
  }
  return j;
}

// Returns the first button with this binding that passes every test, so one that is hidden or
// covered does not rule out another that can be reached. If none passes, the reason left is that
// of the last button rejected for its position or cover, or else one of the general ones at the
// end.
StateDump::TapTarget StateDump::tapTarget(std::string_view label) {
  TapTarget out;
  platform::UiSystem& ui = session_.engine().ui();
  bool any = false, anyInteractable = false;
  for (platform::Button* b : ui.buttons()) {
    if (b->binding != label || !b->gameObject() || !b->gameObject()->activeInHierarchy()) continue;
    any = true;
    // A disabled component is treated like a button that is not interactable, and gives the same
    // reason.
    if (!b->interactable || !b->isActiveAndEnabled()) continue;
    anyInteractable = true;
    const auto* w = b->gameObject()->getComponent<platform::Widget>();
    if (!w) continue;
    // Only the centre counts: a button partly off the screen passes as long as its middle is on
    // it.
    const platform::Vec2 c = w->screenRect().center();
    if (!ui.screen().contains(c)) {
      out.reason = "it is off the screen";
      continue;
    }
    // Asks the UI which button a press at this point would reach. Another button there is named as
    // the cover, by its binding or, when it has none, by its object's name; no button at all means
    // that this one takes no press there.
    platform::Button* top = ui.buttonAt(c);
    if (top != b) {
      const std::string cover = !top                    ? ""
                                : !top->binding.empty() ? top->binding
                                                        : top->gameObject()->name;
      out.reason = top ? "it is covered by " + cover : "it does not take presses";
      continue;
    }
    // An earlier button may have left its reason, for example one that is off the screen, so it is
    // cleared on success.
    out.button = b, out.at = c, out.reason.clear();
    return out;
  }
  // These apply only when no button got as far as the position tests; otherwise the reason set in
  // the loop stands.
  if (!any)
    out.reason = "no active button is bound to it";
  else if (!anyInteractable)
    out.reason = "it is not interactable";
  return out;
}

}  // namespace session
