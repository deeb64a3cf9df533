// Held<T>: the program's hold on one object that the component handed out
// with a reference for the caller (an antenna from a lookup) or into the
// caller's ownership (an iterator). The destructor gives it back with one
// Release; the hold can be moved but not copied. Never used for borrowed
// pointers such as an iterator's Current.
#ifndef ANTFAC_HOST_APP_HELD_H
#define ANTFAC_HOST_APP_HELD_H

#include <utility>

namespace app {

template <typename T>
class Held {
 public:
  explicit Held(T* object = nullptr) : object_(object) {}
  Held(Held&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Held& operator=(Held&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { Reset(); }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  void Reset() {
    if (object_ != nullptr) object_->Release();
    object_ = nullptr;
  }

  T* object_;
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_HELD_H
