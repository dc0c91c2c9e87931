#pragma once
// Run-time type information for published properties: an object lists its properties in declaration
// order with name, kind and attribute, and each can be read and written by name. The settings file
// is written and read by walking this list.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// Base of the attributes that can be attached to a property and read back.
class TCustomAttribute {
public:
  virtual ~TCustomAttribute() = default;
};

enum class TPropertyKind { Integer, Cardinal, Boolean, String, Object, StringList };

class TRttiObject;
// The value of a string-list property (not the TStringList of StringList.h, which reads delimited text).
using TRttiStringList = std::vector<std::wstring>;
using TPropertyValue = std::variant<int32_t, uint32_t, bool, std::wstring>;

struct TPropertyInfo {
  std::wstring_view Name;
  TPropertyKind Kind;
  std::shared_ptr<const TCustomAttribute> Attribute;  // at most one per property; may be empty

  // Scalar kinds (Integer, Cardinal, Boolean, String): the value travels in the alternative of its kind.
  TPropertyValue (*Get)(const TRttiObject&) = nullptr;
  void (*Set)(TRttiObject&, const TPropertyValue&) = nullptr;
  // Object and StringList kinds: the member itself, owned by the object.
  TRttiObject* (*GetNested)(TRttiObject&) = nullptr;
  TRttiStringList* (*GetList)(TRttiObject&) = nullptr;

  template <class T>
  const T* AttributeOf() const {
    return dynamic_cast<const T*>(Attribute.get());
  }
};

// An object whose published properties can be walked.
class TRttiObject {
public:
  virtual ~TRttiObject() = default;
  virtual std::span<const TPropertyInfo> GetProperties() const = 0;
  // The property of that name, compared without regard to the case of ASCII letters; null if none.
  const TPropertyInfo* FindProperty(std::wstring_view name) const;
};

// Describes the data member `Member` of class C as a published property.
template <auto Member>
TPropertyInfo MakeProperty(std::wstring_view name, std::shared_ptr<const TCustomAttribute> attribute = {});

// ---- implementation ----

template <class T>
struct TMemberTraits;
template <class C, class T>
struct TMemberTraits<T C::*> {
  using Class = C;
  using Type = T;
};

template <auto Member>
TPropertyInfo MakeProperty(std::wstring_view name, std::shared_ptr<const TCustomAttribute> attribute) {
  using C = typename TMemberTraits<decltype(Member)>::Class;
  using T = typename TMemberTraits<decltype(Member)>::Type;
  TPropertyInfo info{name, TPropertyKind::Integer, std::move(attribute)};
  if constexpr (std::is_base_of_v<TRttiObject, T>) {
    info.Kind = TPropertyKind::Object;
    info.GetNested = [](TRttiObject& obj) -> TRttiObject* { return &(static_cast<C&>(obj).*Member); };
  } else if constexpr (std::is_same_v<T, TRttiStringList>) {
    info.Kind = TPropertyKind::StringList;
    info.GetList = [](TRttiObject& obj) { return &(static_cast<C&>(obj).*Member); };
  } else {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, bool> ||
                      std::is_same_v<T, std::wstring>,
                  "a published property is an Integer, Cardinal, Boolean, string, object or string list");
    info.Kind = std::is_same_v<T, int32_t>    ? TPropertyKind::Integer
                : std::is_same_v<T, uint32_t> ? TPropertyKind::Cardinal
                : std::is_same_v<T, bool>     ? TPropertyKind::Boolean
                                              : TPropertyKind::String;
    info.Get = [](const TRttiObject& obj) { return TPropertyValue(static_cast<const C&>(obj).*Member); };
    info.Set = [](TRttiObject& obj, const TPropertyValue& value) { static_cast<C&>(obj).*Member = std::get<T>(value); };
  }
  return info;
}
