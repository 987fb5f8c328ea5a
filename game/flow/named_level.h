// The names the web page's address and the determinism list give a level: a unit of content/levels
// ("001", "P001"), or a sample, "samples/NAME" (content/levels/samples/NAME.level), which plays in the
// first story level's place. One reading of them for the page, its scripted run and the tests.
#pragma once

#include <string>
#include <string_view>

namespace game::flow {

class LevelSession;

inline constexpr std::string_view SAMPLES_PREFIX = "samples/";
// The unit a sample plays as.
inline constexpr const char* SAMPLE_UNIT = "001";

bool IsSampleName(std::string_view level);

// Hands the session the sample's level text for SAMPLE_UNIT; false with the reason when there is no
// such sample.
bool AddSample(LevelSession& session, const std::string& sample, std::string& error);

// Loads a unit or a sample and runs the session until the level has started; false with the reason.
bool LoadNamedLevel(LevelSession& session, const std::string& level, std::string& error);

}  // namespace game::flow
