#pragma once
#include <windows.h>

#include <cstddef>
#include <span>

// The bytes of a resource of Module (the executable when null), found by name and type; names and
// types are strings or MAKEINTRESOURCE numbers. The bytes stay valid while the module is loaded.
// Raises EResNotFound, naming the resource, when the module has no such resource.
std::span<const std::byte> GetResourceBytes(const wchar_t* Name, const wchar_t* Type, HMODULE Module = nullptr);
