#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "match/Country.h"
#include "match/InterLevelManager.h"
#include "platform/Engine.h"

// The bracket view's cells: each flag shows its country's short name beside it, an empty
// cell shows neither, and a team that lost its pair (its winner is already in the next
// column) fades.
class BracketNames : public platform::Behaviour<BracketNames> {
 public:
  struct Cell {
    platform::Image* flag = nullptr;
    platform::Label* name = nullptr;
    int winner = -1;  // index of the next column's cell its pair feeds; -1 in the final
  };
  std::vector<Cell> cells;
  std::string blank;  // the picture of an empty cell

  void update() override {
    const InterLevelManager* countries = InterLevelManager::Instance(engine());
    for (Cell& c : cells) {
      const bool empty = c.flag->picture == blank || c.flag->picture.empty();
      std::string_view name;
      for (int k = 0; !empty && k < kCountryCount; ++k)
        if (countries->getCountryTexture(k) == c.flag->picture) name = toString(Country(k));
      if (c.name->text != name) c.name->setText(name);
      const platform::Image* next = c.winner >= 0 ? cells[std::size_t(c.winner)].flag : nullptr;
      const bool lost =
          !empty && next && next->picture != blank && next->picture != c.flag->picture;
      c.flag->color.a = empty ? 0 : lost ? kFaded : 1;
      c.name->color.a = lost ? kFaded : 1;
    }
  }
  void validate(platform::Needs& needs) const override {
    needs.require(InterLevelManager::Instance(engine()), *this, "the countries");
  }
  static constexpr float kFaded = 0.4f;
};
