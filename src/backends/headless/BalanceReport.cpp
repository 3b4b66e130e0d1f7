/*
 * Adds up the match records once, in the constructor, into sums per difficulty and per
 * competition, and afterwards only reads them. The text table, the JSON and the SVG chart are
 * three independent views of those sums, so they agree up to rounding. Every rate goes through one
 * division helper that gives an empty value when nothing was played, and each view shows that as
 * missing rather than as zero. Competition types count from 1 while their array counts from 0, so
 * each access subtracts one.
 */
#include "backends/headless/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"

namespace headless {

using session::Json;

namespace {

using Level = InterLevelManager::Level;
using Stage = TournamentManager::TournamentLevels;
using Type = TournamentManager::TournamentType;

using Figure = std::optional<double>;  // empty: nothing was played to measure it

// An empty result keeps "never played" apart from a true zero: 0 wins in 5 matches gives 0, 0 wins
// in 0 matches gives nothing. It also keeps a division by zero out of every view.
Figure ratio(double part, double whole) {
  if (whole <= 0) return std::nullopt;
  return part / whole;
}

const char* levelName(int l) {
  return toString(static_cast<Level>(l));
}
const char* stageName(int s) {
  return toString(static_cast<Stage>(s));
}
const char* competitionName(int type) {
  return toString(static_cast<Type>(type));
}

// The pattern must take exactly one double. Output beyond 63 characters is cut by snprintf, which
// is ample for the short figures formatted here.
std::string format(const char* pattern, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

// Takes a fraction, not a percentage: 0.4567 becomes "45.7%", and an empty figure becomes a dash.
std::string percent(Figure f) {
  return f ? format("%.1f%%", *f * 100) : "-";
}
std::string decimal(Figure f, const char* pattern = "%.2f") {
  return f ? format(pattern, *f) : "-";
}

// Rounds to four decimals to keep the JSON short, so 2/3 is written as 0.6667. An empty figure
// becomes a default-constructed Json instead of a number.
Json figure(Figure f) {
  return f ? Json::number(std::round(*f * 1e4) / 1e4) : Json();
}

// Pads `s` to `width` characters, right-aligned (left-aligned for the first column).
std::string cell(const std::string& s, std::size_t width, bool left = false) {
  // Text that fills or exceeds the column is returned whole, never cut, so the widths in table()
  // must stay larger than the headings or neighbouring columns run together.
  if (s.size() >= width) return s;
  const std::string pad(width - s.size(), ' ');
  return left ? s + pad : pad + s;
}

}  // namespace

// matches_ counts every record, including those the range checks below leave out of the sums, so
// it can exceed the total over the levels.
BalanceReport::BalanceReport(const std::vector<MatchRecord>& matches, SessionInfo info)
    : info_(info), matches_(static_cast<int>(matches.size())) {
  for (const MatchRecord& m : matches) {
    // The record holds plain integers, so the range is checked before one is used as an index.
    if (m.difficulty >= 0 && m.difficulty < kLevels) {
      LevelFigures& f = levels_[std::size_t(m.difficulty)];
      ++f.matches;
      f.wins += m.won;
      f.goalsFor += m.goalsFor;
      f.goalsAgainst += m.goalsAgainst;
      f.runs += m.runs;
      f.tackles += m.tackles;
      f.medals += m.medals;
      f.goldenRounds += m.goldenRounds;
      f.gameTime += m.gameTime;
    }
    // Types outside 1 to kCompetitions, such as the default 0, still count towards their
    // difficulty above but towards no competition. Replayed stages are counted here, unlike in the
    // attempts below.
    if (m.tournamentType >= 1 && m.tournamentType <= kCompetitions && m.stage >= 0 &&
        m.stage < kStages) {
      CompetitionFigures& c = competitions_[std::size_t(m.tournamentType - 1)];
      ++c.stageMatches[std::size_t(m.stage)];
      c.stageWins[std::size_t(m.stage)] += m.won;
    }
  }
  // An attempt starts with a fresh knock-out match and follows the matches straight after
  // it: it is lost with the first lost match and won with the final. An attempt the session
  // ended in the middle of is left out, as are replays of a lost stage.
  const std::size_t n = matches.size();
  // Every record is tried as a possible start. The inner walk does not move i, yet no attempt is
  // counted twice, because its later matches have a higher stage and fail the check for a fresh
  // knock-out match.
  for (std::size_t i = 0; i < n; ++i) {
    const MatchRecord& first = matches[i];
    if (first.tournamentType < 1 || first.tournamentType > kCompetitions || first.retry ||
        first.stage != static_cast<int>(Stage::knockOuts))
      continue;
    bool decided = false, title = false;
    // The stage counter moves in step with j, so the matches must run through stages 0, 1, 2, 3
    // without a gap. Won, won, lost counts as an attempt without a title; four wins count as an
    // attempt and a title; two wins followed by a match of another type count as nothing.
    for (std::size_t j = i, stage = 0; j < n; ++j, ++stage) {
      const MatchRecord& m = matches[j];
      // The retry test skips the first match, which the outer loop has already checked. Breaking
      // here leaves decided false, so the attempt is dropped instead of being taken for a loss.
      if (m.tournamentType != first.tournamentType || m.stage != static_cast<int>(stage) ||
          (j > i && m.retry))
        break;
      if (!m.won) {
        decided = true;
        break;
      }
      if (m.stage == static_cast<int>(Stage::Final)) {
        decided = title = true;
        break;
      }
    }
    if (!decided) continue;
    CompetitionFigures& c = competitions_[std::size_t(first.tournamentType - 1)];
    ++c.attempts;
    // The flag adds 1 or 0. A title is set only together with decided, so titles never exceed
    // attempts and the chance stays between 0 and 1.
    c.titles += title;
  }
}

std::string BalanceReport::table() const {
  std::string out;
  out += "Balance report: " + std::to_string(matches_) + " matches played (seed " +
         std::to_string(info_.seed) + ", skill " + format("%.2f", info_.skill) + ")\n\n";
  static const char* kLevelHead[] = {"difficulty", "matches",       "win rate",
                                     "goals for",  "goals against", "tackles/run",
                                     "medals/run", "golden rounds", "match length"};
  // One width per heading, in the same order; the loops below run over nine columns, so headings,
  // widths and cols must change together.
  static const std::size_t kLevelWidth[] = {11, 9, 10, 11, 15, 13, 12, 15, 14};
  for (std::size_t k = 0; k < 9; ++k) out += cell(kLevelHead[k], kLevelWidth[k], k == 0);
  out += "\n";
  for (int l = 0; l < kLevels; ++l) {
    const LevelFigures& f = levels_[std::size_t(l)];
    // The order must match kLevelHead. The match length tests f.matches itself because format()
    // needs a plain number and cannot take an empty figure.
    const std::string cols[] = {levelName(l),
                                std::to_string(f.matches),
                                percent(ratio(f.wins, f.matches)),
                                decimal(ratio(f.goalsFor, f.matches)),
                                decimal(ratio(f.goalsAgainst, f.matches)),
                                decimal(ratio(f.tackles, f.runs)),
                                decimal(ratio(f.medals, f.runs)),
                                decimal(ratio(f.goldenRounds, f.matches)),
                                f.matches ? format("%.1f s", f.gameTime / f.matches) : "-"};
    for (std::size_t k = 0; k < 9; ++k) out += cell(cols[k], kLevelWidth[k], k == 0);
    out += "\n";
  }
  out += "(goals, golden rounds and length per match; tackles and medals per dribble)\n\n";

  static const char* kCompHead[] = {"competition", "attempts",    "titles",    "chance",
                                    "knockOuts",   "QuaterFinal", "Semifinal", "Final"};
  static const std::size_t kCompWidth[] = {16, 10, 8, 9, 11, 13, 11, 8};
  for (std::size_t k = 0; k < 8; ++k) out += cell(kCompHead[k], kCompWidth[k], k == 0);
  out += "\n";
  // t is the competition type, counted from 1; names take it as it is and the array takes t - 1.
  for (int t = 1; t <= kCompetitions; ++t) {
    const CompetitionFigures& c = competitions_[std::size_t(t - 1)];
    std::string cols[8] = {competitionName(t), std::to_string(c.attempts), std::to_string(c.titles),
                           percent(ratio(c.titles, c.attempts))};
    // The first four columns are set above and the stages fill columns 4 to 7 as won/played, for
    // instance "3/5". This relies on kStages being 4, since cols, the headings and the widths have
    // eight entries.
    for (int s = 0; s < kStages; ++s)
      cols[4 + s] = std::to_string(c.stageWins[std::size_t(s)]) + "/" +
                    std::to_string(c.stageMatches[std::size_t(s)]);
    for (std::size_t k = 0; k < 8; ++k) out += cell(cols[k], kCompWidth[k], k == 0);
    out += "\n";
  }
  out +=
      "(chance: titles per attempt from a fresh knock-out match; stages: matches won/played, "
      "replays included)\n";
  return out;
}

// Counts are written beside the rates made from them, so a reader can tell a rate over two matches
// from one over two hundred.
Json BalanceReport::json() const {
  Json root = Json::object();
  Json session = Json::object();
  session.set("matchesAsked", Json::number(info_.matchesAsked));
  session.set("matchesPlayed", Json::number(matches_));
  session.set("seed", Json::number(double(info_.seed)));
  // Widening a float to double exposes its inexact digits: 0.7f would appear as 0.699999988.
  // Rounding to four decimals gives 0.7 again.
  session.set("skill", Json::number(std::round(double(info_.skill) * 1e4) / 1e4));
  session.set("frames", Json::number(double(info_.frames)));
  session.set("gameSeconds", Json::number(std::round(info_.gameSeconds * 100) / 100));
  root.set("session", std::move(session));

  Json levels = Json::array();
  for (int l = 0; l < kLevels; ++l) {
    const LevelFigures& f = levels_[std::size_t(l)];
    Json j = Json::object();
    j.set("difficulty", Json::string(levelName(l)));
    j.set("matches", Json::number(f.matches));
    j.set("wins", Json::number(f.wins));
    j.set("winRate", figure(ratio(f.wins, f.matches)));
    j.set("goalsForPerMatch", figure(ratio(f.goalsFor, f.matches)));
    j.set("goalsAgainstPerMatch", figure(ratio(f.goalsAgainst, f.matches)));
    j.set("runs", Json::number(f.runs));
    j.set("tacklesPerRun", figure(ratio(f.tackles, f.runs)));
    j.set("medalsPerRun", figure(ratio(f.medals, f.runs)));
    j.set("goldenRoundsPerMatch", figure(ratio(f.goldenRounds, f.matches)));
    j.set("matchGameSeconds", figure(ratio(f.gameTime, f.matches)));
    levels.push(std::move(j));
  }
  root.set("difficulties", std::move(levels));

  Json comps = Json::array();
  for (int t = 1; t <= kCompetitions; ++t) {
    const CompetitionFigures& c = competitions_[std::size_t(t - 1)];
    Json j = Json::object();
    j.set("competition", Json::string(competitionName(t)));
    j.set("attempts", Json::number(c.attempts));
    j.set("titles", Json::number(c.titles));
    j.set("chanceFromKnockOuts", figure(ratio(c.titles, c.attempts)));
    Json stages = Json::array();
    // All stages are written, even those never reached; these have zero matches and an empty win
    // rate, so the array keeps a fixed length and order.
    for (int s = 0; s < kStages; ++s) {
      Json st = Json::object();
      st.set("stage", Json::string(stageName(s)));
      st.set("matches", Json::number(c.stageMatches[std::size_t(s)]));
      st.set("wins", Json::number(c.stageWins[std::size_t(s)]));
      st.set("winRate", figure(ratio(c.stageWins[std::size_t(s)], c.stageMatches[std::size_t(s)])));
      stages.push(std::move(st));
    }
    j.set("stages", std::move(stages));
    comps.push(std::move(j));
  }
  root.set("competitions", std::move(comps));
  return root;
}

namespace {

// The values are matched to categories by position alone, so a level without matches must still
// push an empty figure to keep the later ones in place.
struct Series {
  const char* name;
  const char* colour;
  std::vector<Figure> values;  // one per category
};

// One bar chart: categories along x, each with a bar per series; empty figures are marked
// "no data" rather than drawn as zero.
void barChart(std::string& out, double x, double y, double w, double h, const std::string& title,
              const std::vector<std::string>& categories, const std::vector<Series>& series,
              double top, bool asPercent, const std::vector<std::string>& notes) {
  // Names, titles and notes are copied into the SVG unescaped, so they must not contain markup
  // characters such as < or &. Each element must also fit this buffer, or snprintf cuts it off
  // before its closing tag.
  char buf[512];
  // The margins leave room for the scale on the left, the title above and two lines of text below.
  // A 500 by 340 panel gets a plot of 430 by 240. SVG y grows downwards, so bars rise by
  // subtracting from bottom.
  const double left = x + 50, bottom = y + h - 50, plotW = w - 70, plotH = h - 100;
  std::snprintf(buf, sizeof buf,
                "<text x=\"%.1f\" y=\"%.1f\" font-size=\"16\" font-weight=\"bold\">%s</text>\n",
                x + 10, y + 22, title.c_str());
  out += buf;
  // Axis and grid lines at quarters of the scale.
  for (int q = 0; q <= 4; ++q) {
    // With a top of 3 the lines stand at 0, 0.75, 1.5, 2.25 and 3.
    const double v = top * q / 4, gy = bottom - plotH * q / 4;
    // The strings made by format() live until the end of this statement, so their c_str() pointers
    // stay valid during the call.
    std::snprintf(buf, sizeof buf,
                  "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#ccc\"/>\n"
                  "<text x=\"%.1f\" y=\"%.1f\" font-size=\"11\" text-anchor=\"end\">%s</text>\n",
                  left, gy, left + plotW, gy, left - 6, gy + 4,
                  asPercent ? format("%.0f%%", v * 100).c_str() : format("%.3g", v).c_str());
    out += buf;
  }
  // Each category gets an equal share of the width and its bars fill 70% of it, leaving 15% free
  // on either side. With four categories in a 430 wide plot, a group is 107.5 wide and its bars
  // take 75.25, or about 37.6 each for two series.
  const double groupW = plotW / double(categories.size());
  const double barW = (groupW * 0.7) / double(series.size());
  for (std::size_t c = 0; c < categories.size(); ++c) {
    const double gx = left + groupW * double(c) + groupW * 0.15;
    for (std::size_t s = 0; s < series.size(); ++s) {
      const Figure f = series[s].values[c];
      const double bx = gx + barW * double(s);
      if (!f) {
        std::snprintf(buf, sizeof buf,
                      "<text x=\"%.1f\" y=\"%.1f\" font-size=\"10\" fill=\"#999\" "
                      "text-anchor=\"middle\">no data</text>\n",
                      bx + barW / 2, bottom - 6);
        out += buf;
        // Skips only this bar; the other series and the category label are still drawn.
        continue;
      }
      // Clamping keeps a bar inside the plot when its value exceeds top, while the label above it
      // still prints the real value.
      const double bh = top > 0 ? std::clamp(*f / top, 0.0, 1.0) * plotH : 0;
      std::snprintf(
          buf, sizeof buf,
          "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\">"
          "<title>%s %s: %s</title></rect>\n"
          "<text x=\"%.1f\" y=\"%.1f\" font-size=\"11\" text-anchor=\"middle\">%s</text>\n",
          bx, bottom - bh, barW - 2, bh, series[s].colour, categories[c].c_str(), series[s].name,
          asPercent ? percent(f).c_str() : decimal(f).c_str(), bx + barW / 2, bottom - bh - 4,
          asPercent ? format("%.0f%%", *f * 100).c_str() : format("%.2f", *f).c_str());
      out += buf;
    }
    // The bars start 15% into the group and span 70%, so 35% past gx is the middle of the group.
    std::snprintf(buf, sizeof buf,
                  "<text x=\"%.1f\" y=\"%.1f\" font-size=\"12\" text-anchor=\"middle\">%s</text>\n",
                  gx + groupW * 0.35, bottom + 18, categories[c].c_str());
    out += buf;
    // Notes are optional: a list shorter than the categories leaves the remaining ones without a
    // second line.
    if (c < notes.size()) {
      std::snprintf(buf, sizeof buf,
                    "<text x=\"%.1f\" y=\"%.1f\" font-size=\"10\" fill=\"#555\" "
                    "text-anchor=\"middle\">%s</text>\n",
                    gx + groupW * 0.35, bottom + 32, notes[c].c_str());
      out += buf;
    }
  }
  // Legend, when there is more than one series.
  if (series.size() > 1) {
    // One row per series, 16 units apart, at the top right of the panel, level with the title on
    // the left.
    for (std::size_t s = 0; s < series.size(); ++s) {
      const double lx = x + w - 160, ly = y + 14 + 16 * double(s);
      std::snprintf(buf, sizeof buf,
                    "<rect x=\"%.1f\" y=\"%.1f\" width=\"10\" height=\"10\" fill=\"%s\"/>"
                    "<text x=\"%.1f\" y=\"%.1f\" font-size=\"11\">%s</text>\n",
                    lx, ly, series[s].colour, lx + 14, ly + 9, series[s].name);
      out += buf;
    }
  }
}

// Empty figures are ignored. When nothing is above zero it returns 1, which avoids the logarithm
// of zero and gives the axis a usable scale.
double maxOf(const std::vector<Series>& series) {
  double m = 0;
  for (const Series& s : series)
    for (const Figure& f : s.values)
      if (f) m = std::max(m, *f);
  // A round top with headroom, so the largest bar and its label fit.
  if (m <= 0) return 1;
  // The power of ten at or below m. For m = 2.4 the step is 1 and 2.64 rounds up to 3; for m = 12
  // the step is 10 and 13.2 rounds up to 20.
  const double step = std::pow(10.0, std::floor(std::log10(m)));
  return std::ceil(m * 1.1 / step) * step;
}

}  // namespace

std::string BalanceReport::svg() const {
  // Two rows of two panels, each 500 by 340, below a 60 unit strip for the heading, which leaves
  // 20 units free at the bottom.
  constexpr double kW = 1000, kH = 760, kPanelW = 500, kPanelH = 340;
  std::string out;
  out.reserve(16384);
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\">\n",
                kW, kH, kW, kH);
  out += buf;
  out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  std::snprintf(buf, sizeof buf,
                "<text x=\"20\" y=\"40\" font-size=\"20\" font-weight=\"bold\">Dragflick balance: "
                "%d matches (seed %llu, skill %.2f)</text>\n",
                matches_, static_cast<unsigned long long>(info_.seed), double(info_.skill));
  out += buf;

  std::vector<std::string> levelNames, levelNotes;
  Series winRate{"win rate", "#2e7d32", {}};
  Series goalsFor{"goals for", "#1565c0", {}}, goalsAgainst{"goals against", "#c62828", {}};
  Series tackles{"tackles", "#ef6c00", {}}, medals{"medals", "#f9a825", {}};
  // One pass fills the names, the notes and every series, so they all have kLevels entries in the
  // same order, as barChart needs to index them together.
  for (int l = 0; l < kLevels; ++l) {
    const LevelFigures& f = levels_[std::size_t(l)];
    levelNames.emplace_back(levelName(l));
    levelNotes.push_back(std::to_string(f.matches) + " matches");
    winRate.values.push_back(ratio(f.wins, f.matches));
    goalsFor.values.push_back(ratio(f.goalsFor, f.matches));
    goalsAgainst.values.push_back(ratio(f.goalsAgainst, f.matches));
    tackles.values.push_back(ratio(f.tackles, f.runs));
    medals.values.push_back(ratio(f.medals, f.runs));
  }
  // A win rate cannot exceed 1, so the scale is fixed at 100% and charts from different sessions
  // can be compared by eye.
  barChart(out, 0, 60, kPanelW, kPanelH, "Win rate by difficulty", levelNames, {winRate}, 1, true,
           levelNotes);
  // Both series share one scale from maxOf, so goals for and against can be compared by bar
  // height.
  const std::vector<Series> goals{goalsFor, goalsAgainst};
  barChart(out, kPanelW, 60, kPanelW, kPanelH, "Goals per match by difficulty", levelNames, goals,
           maxOf(goals), false, levelNotes);
  const std::vector<Series> perRun{tackles, medals};
  barChart(out, 0, 60 + kPanelH, kPanelW, kPanelH, "Tackles and medals per dribble", levelNames,
           perRun, maxOf(perRun), false, levelNotes);

  std::vector<std::string> compNames, compNotes;
  Series chance{"chance", "#6a1b9a", {}};
  for (int t = 1; t <= kCompetitions; ++t) {
    const CompetitionFigures& c = competitions_[std::size_t(t - 1)];
    // Short names keep the axis readable.
    static const char* kShort[] = {"Champions", "Marrowfen", "World Cup", "Hockey League",
                                   "Olympics"};
    // The list is indexed by type, so it needs one entry per competition in the order of the type
    // values; raising kCompetitions without adding a name here would read past its end.
    compNames.emplace_back(kShort[t - 1]);
    compNotes.push_back(std::to_string(c.titles) + "/" + std::to_string(c.attempts) + " titles");
    chance.values.push_back(ratio(c.titles, c.attempts));
  }
  // Again a fixed scale up to 100%. The notes give titles over attempts, such as "1/4 titles"
  // under a bar of 25%, and "0/0 titles" where the chart says there is no data.
  barChart(out, kPanelW, 60 + kPanelH, kPanelW, kPanelH, "Chance to win from the knock-outs",
           compNames, {chance}, 1, true, compNotes);
  out += "</svg>\n";
  return out;
}

}  // namespace headless
