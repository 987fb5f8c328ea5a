// Generic helpers of the animations and the board: offset interpolation, shuffling, swapping, lazy
// reverse iteration, and snapping objects back onto the lattice after a move so that floating-point
// drift never builds up from one move to the next.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/random/random.h"

namespace engine::scene {
class Transform;
}

namespace game::animation {

class Utils {
 public:
  // A forward view of a list from its last element to its first. The count is read when the iteration
  // starts, and every step indexes the list afresh; the list must not shrink while it is walked.
  template <class List>
  class ReverseIterationRange {
   public:
    class Iterator {
     public:
      using difference_type = std::ptrdiff_t;
      using value_type = std::remove_cvref_t<decltype(std::declval<List&>()[0])>;

      Iterator() = default;
      Iterator(List* list, std::size_t remaining) : _list(list), _remaining(remaining) {}

      decltype(auto) operator*() const { return (*_list)[_remaining - 1]; }
      Iterator& operator++() {
        --_remaining;
        return *this;
      }
      void operator++(int) { ++*this; }
      friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it._remaining == 0; }

     private:
      List* _list = nullptr;
      std::size_t _remaining = 0;
    };

    explicit ReverseIterationRange(List& list) : _list(&list) {}
    Iterator begin() const { return Iterator(_list, _list->size()); }
    std::default_sentinel_t end() const { return {}; }

   private:
    List* _list;
  };

  // start + offset * progress; the progress may leave 0..1 for overshooting curves.
  static float FastLerp(float start, float offset, float progress) { return start + offset * progress; }
  static glm::vec3 FastLerp(const glm::vec3& start, const glm::vec3& offset, float progress) {
    return start + offset * progress;
  }

  // In-place Fisher-Yates shuffle drawing from the game's random source.
  template <class T>
  static void ShuffleArray(std::span<T> array, engine::random::Random& random) {
    for (std::size_t i = array.size(); i >= 2; --i) {
      const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i)));
      Swap(array[i - 1], array[j]);
    }
  }
  template <class T>
  static void ShuffleArray(std::vector<T>& array, engine::random::Random& random) {
    ShuffleArray(std::span<T>(array), random);
  }

  template <class T>
  static void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
  }

  // The list's elements from the last to the first, read lazily.
  template <class List>
  static ReverseIterationRange<List> ReverseIteration(List& list) {
    return ReverseIterationRange<List>(list);
  }
  // A temporary list would be gone before the iteration starts.
  template <class List>
  static void ReverseIteration(const List&& list) = delete;

  // Each position component to the nearest integer and each Euler angle to the nearest quarter turn,
  // ties to even.
  static void SnapToGrid(engine::scene::Transform& transform);
  // As SnapToGrid, but positions go to the nearest multiple of 0.5.
  static void SnapToHalfGrid(engine::scene::Transform& transform);
  // An angle in degrees to the nearest multiple of 90 (ties to even), wrapped into 0..270.
  static float SnapAngle(float degrees);
};

}  // namespace game::animation
