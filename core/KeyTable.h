#pragma once
#include <windows.h>

#include <string>

#include "core/Key.h"

// Names every key the keystroke overlay shows. Named keys have fixed captions (punctuation keys those
// of the US layout, whatever layout is active); every other key is named by the character the current
// layout gives it.

// The key data of a virtual key; empty for Shift, Ctrl, Alt and the Win keys (they are shown through
// the modifier caps or a prefix, never as a cap of their own).
TKeyData GetKeyData(WORD virtualKey);

// The character the current keyboard layout gives the key with nothing held, upper-cased. Empty for a
// dead key (whose pending state is left alone) and for translations of more than one character.
std::wstring GetKeyCharacter(WORD virtualKey);

// Upper-cases with linguistic casing in the user's default locale.
std::wstring LinguisticUpperCase(const std::wstring& text);

// True for the button-down messages of the left, right and middle buttons.
bool IsMouseMessage(WPARAM message);
// The key data of a press of one of those buttons.
TKeyData GetMouseKeyData(WPARAM message);

enum class TModifier { Win, Ctrl, Alt, Shift };
// The cap of a held modifier, when chords are not grouped.
TKeyData GetModifierKeyData(TModifier modifier);
