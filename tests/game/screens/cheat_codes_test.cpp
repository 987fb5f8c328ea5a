// The hidden codes match in any letter case and with the spaces a phone's keyboard adds round a word;
// nothing else matches, however close.
#include "game/screens/cheat_codes.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using game::screens::CheatCode;
using game::screens::FindCheatCode;

TEST(CheatCodesTest, MatchesInAnyCaseAndNothingElse) {
  struct Case {
    std::string typed;
    CheatCode code;
  };
  const Case cases[] = {
      {"freeRoute", CheatCode::FreeRoute},
      {"free route", CheatCode::FreeRoute},
      {"FREE ROUTE", CheatCode::FreeRoute},
      {"FreeRoute", CheatCode::FreeRoute},
      {" free route ", CheatCode::FreeRoute},
      {"dressbox", CheatCode::Dressbox},
      {"DressBox", CheatCode::Dressbox},
      {"free  route", CheatCode::None},
      {"freeroutes", CheatCode::None},
      {"dress box", CheatCode::None},
      {"", CheatCode::None},
      {std::string(10000, 'x'), CheatCode::None},
      {std::string("dressbox\0", 9), CheatCode::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindCheatCode(c.typed), c.code) << "\"" << c.typed.substr(0, 20) << "\"";
}

}  // namespace
