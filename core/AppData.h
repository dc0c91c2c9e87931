#pragma once
#include <string>

// The path of a shell special folder (a CSIDL_ value); empty when the shell cannot tell. Never raises.
std::wstring GetSpecialFolderPath(int csidl);

// The full path of one of the program's own data files ("settings.json", "form.ini", "bg.png").
// A file named "portable" beside the executable keeps the data in the program folder; otherwise it
// lives in the user's application-data folder, in a folder named after the executable (created when
// missing). Evaluated afresh on every call.
std::wstring GetDataFilePath(const std::wstring& fileName);

// The folder of the running executable, with its trailing backslash.
std::wstring GetProgramFolder();
