#pragma once
#include <cstdint>

// The largest keystroke or cursor theme file that is read. The shipped themes are a few KB; a file of
// megabytes stalls every render of it for seconds, so a larger one counts as unreadable.
constexpr uint64_t MaxThemeFileSize = 512 * 1024;
