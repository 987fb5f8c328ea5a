// Weak references for things that may die while others still point at them (objects, behaviours).
// A Lifetime owns a token; a WeakRef checks the token before handing out the pointer.
#pragma once

#include <memory>

namespace engine {

class Lifetime {
 public:
  Lifetime() : _token(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() = default;

  std::weak_ptr<char> Token() const { return _token; }

 private:
  std::shared_ptr<char> _token;
};

// A non-owning pointer that turns into nullptr once its target is destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target) : _target(target), _token(target ? target->Token() : std::weak_ptr<char>()) {}

  T* Get() const { return _token.expired() ? nullptr : _target; }
  bool IsAlive() const { return !_token.expired(); }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const { return Get(); }
  bool operator==(const WeakRef& other) const { return Get() == other.Get(); }

 private:
  T* _target = nullptr;
  std::weak_ptr<char> _token;
};

}  // namespace engine
