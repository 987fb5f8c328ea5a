// The save file and the cloud data from any bytes: they are launched as the main save file beside a
// good backup and merged as a cloud record, through the saved game itself over in-memory storage.
// What must hold is the check the test binary also runs on random and damaged bytes
// (tests/game/persistence/save_bytes_check.h); a broken invariant aborts, so libFuzzer keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "tests/game/persistence/save_bytes_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Unusable files are the normal case here; their messages would only slow the run down.
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = game::persistence::testing::CheckSaveBytes({data, size});
  if (!problem.empty()) {
    std::fprintf(stderr, "save bytes check failed: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
