/*
 * Finds, loads and locks a module resource and returns a span over its bytes. A failure to find,
 * load or lock it is reported as EResNotFound naming the resource.
 */
#include "platform/rtl/ResourceBytes.h"

#include <string>

#include "platform/rtl/Errors.h"
#include "platform/rtl/Utf.h"

namespace {

std::string ResourceIdText(const wchar_t* id) {
  if (IS_INTRESOURCE(id))
    return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(id));
  return Utf16ToUtf8(id);
}

[[noreturn]] void NotFound(const wchar_t* name, const wchar_t* type) {
  throw EResNotFound("Resource " + ResourceIdText(name) + " of type " + ResourceIdText(type) + " not found");
}

}  // namespace

std::span<const std::byte> GetResourceBytes(const wchar_t* Name, const wchar_t* Type, HMODULE Module) {
  if (!Module)
    Module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(Module, Name, Type);
  if (!info)
    NotFound(Name, Type);
  HGLOBAL loaded = LoadResource(Module, info);
  // LockResource is skipped when loading failed, so that failure also ends in NotFound.
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes)
    NotFound(Name, Type);
  return {static_cast<const std::byte*>(bytes), SizeofResource(Module, info)};
}
