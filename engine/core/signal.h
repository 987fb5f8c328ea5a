// A list of callbacks that are all called, in the order they were added. Adding the same callback twice
// makes it run twice, which is what the game's Set... registrations expect.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = std::uint32_t;

  Id Add(Callback callback) {
    _entries.push_back({++_lastId, std::move(callback)});
    return _lastId;
  }
  void Remove(Id id) {
    std::erase_if(_entries, [id](const Entry& entry) { return entry.id == id; });
  }
  void Clear() { _entries.clear(); }
  bool IsEmpty() const { return _entries.empty(); }
  std::size_t Count() const { return _entries.size(); }

  // Calls every callback; callbacks added meanwhile wait for the next call.
  void Invoke(Args... args) const {
    const auto snapshot = _entries;
    for (const auto& entry : snapshot) entry.callback(args...);
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
  };
  std::vector<Entry> _entries;
  Id _lastId = 0;
};

}  // namespace engine
