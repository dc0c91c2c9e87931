#pragma once
#include <type_traits>
#include <utility>

// Owns one system resource and releases it exactly once: when it goes, when it is reset, or when it is
// given another resource. Move-only, so that no two owners ever release the same resource.
//
// Traits describe the kind:
//   using TValue = ...;                       // a handle, or a small struct holding all that the release
//                                             // needs (a DC with the object to select back, say)
//   static TValue Invalid() noexcept;         // the empty value
//   static bool IsValid(const TValue&) noexcept;
//   static void Close(const TValue&) noexcept; // called for valid values only; failures are ignored
template <class Traits>
class TUniqueHandle {
public:
  using TValue = typename Traits::TValue;

  TUniqueHandle() noexcept = default;
  explicit TUniqueHandle(TValue value) noexcept : FValue(std::move(value)) {}
  ~TUniqueHandle() { Reset(); }
  TUniqueHandle(TUniqueHandle&& other) noexcept : FValue(other.Detach()) {}
  TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
    if (this != &other)
      Attach(other.Detach());
    return *this;
  }
  TUniqueHandle(const TUniqueHandle&) = delete;
  TUniqueHandle& operator=(const TUniqueHandle&) = delete;

  const TValue& Get() const noexcept { return FValue; }
  explicit operator bool() const noexcept { return Traits::IsValid(FValue); }

  // Releases what is held; the handle is empty afterwards.
  void Reset() noexcept {
    const TValue old = std::exchange(FValue, Traits::Invalid());
    if (Traits::IsValid(old))
      Traits::Close(old);
  }
  // Releases what is held and takes value instead.
  void Attach(TValue value) noexcept {
    Reset();
    FValue = std::move(value);
  }
  // Gives up ownership without releasing: the caller (or the system) releases it now.
  TValue Detach() noexcept { return std::exchange(FValue, Traits::Invalid()); }
  // For a function that writes a new resource through a pointer: releases what is held first.
  TValue* Put() noexcept {
    Reset();
    return &FValue;
  }

private:
  static_assert(std::is_nothrow_copy_constructible_v<TValue>, "a handle value is copied while it moves");

  TValue FValue = Traits::Invalid();
};

// Traits for a kind whose value is a handle that is empty at nullptr, released by one function of it.
template <class THandle, auto CloseFunction>
struct TNullHandleTraits {
  using TValue = THandle;
  static TValue Invalid() noexcept { return nullptr; }
  static bool IsValid(const TValue& value) noexcept { return value != nullptr; }
  static void Close(const TValue& value) noexcept { CloseFunction(value); }
};
