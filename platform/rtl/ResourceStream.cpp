/*
 * Wraps a resource's bytes in a shell memory stream, which copies them, so the stream does not
 * read the module's mapping afterwards.
 */
#include "platform/rtl/ResourceStream.h"

#include <shlwapi.h>

#include "platform/rtl/Errors.h"
#include "platform/rtl/ResourceBytes.h"

TStreamPtr CreateResourceStream(const wchar_t* Name, const wchar_t* Type, HMODULE Module) {
  const std::span<const std::byte> bytes = GetResourceBytes(Name, Type, Module);
  TStreamPtr stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
  if (!stream)
    throw EError("Cannot make a memory stream for a resource");
  return stream;
}
