// The game's kinds, as game_kinds.cpp registers them: every kind with a class of its own (one
// `*_kind.cpp` file each in this folder, listed by the build), then the kinds levels may already name
// that have no class yet.
#pragma once

namespace game::flow {
class TileKindRegistry;
}

namespace game::kinds {

// Calls Register<Name>() of every `<name>.cpp` here whose name ends in `_kind`, in file name order;
// the build writes it from the folder.
void RegisterKindsWithClasses(flow::TileKindRegistry& registry);
// Every placeholder kind whose name no kind with a class has taken.
void RegisterPlaceholderKinds(flow::TileKindRegistry& registry);

}  // namespace game::kinds
