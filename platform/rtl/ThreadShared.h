#pragma once
#include <memory>

// The calling thread's one T: made by the first caller that asks, and gone with the last holder.
template <class T>
std::shared_ptr<T> ShareForThisThread() {
  thread_local std::weak_ptr<T> shared;
  std::shared_ptr<T> object = shared.lock();
  if (!object) {
    object = std::make_shared<T>();
    shared = object;
  }
  return object;
}
