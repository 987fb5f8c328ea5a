// The libFuzzer entry point for the save file and the cloud data: any bytes, as the main save file and
// as a cloud record. The test binary runs the same check on random and mutated bytes (save_bytes_test);
// this file only adds the entry point a fuzzer calls. build_save_fuzzer.sh builds and starts a real
// fuzzing run with clang's libFuzzer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/game/persistence/save_bytes_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string problem = game::persistence::testing::CheckSaveBytes({data, size});
  if (!problem.empty()) {
    std::fprintf(stderr, "save bytes check failed: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
