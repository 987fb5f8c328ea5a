#!/bin/sh
# Builds the save-file fuzzer with clang's libFuzzer (plus address and undefined-behaviour checks) into
# build/fuzz/ and runs it; extra arguments go to the fuzzer (for instance -max_total_time=60).
# Run from anywhere; it works from the repository root.
set -e
cd "$(dirname "$0")/../../.."
mkdir -p build/fuzz/save_corpus
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. -isystem /usr/include/stb \
  tests/game/persistence/save_file_fuzzer.cpp tests/game/persistence/save_bytes_check.cpp \
  game/persistence/save_file.cpp game/persistence/saved_game_record.cpp \
  game/persistence/cloud_saved_game.cpp game/persistence/cloud_merge.cpp game/persistence/level_data.cpp \
  game/persistence/achievement_data.cpp game/persistence/zimbor_customizations.cpp \
  engine/json/json.cpp engine/storage/storage.cpp engine/storage/memory_storage.cpp engine/core/log.cpp \
  -o build/fuzz/save_file_fuzzer
exec build/fuzz/save_file_fuzzer -max_len=4096 build/fuzz/save_corpus "$@"
