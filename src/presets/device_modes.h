// The processor's ten user modes as the System page chooses them: which box
// writes which address, and the question each box asks before it writes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "presets/preset_messages.h"

namespace presets {

inline constexpr int UserModeCount = 10;  // "User1" .. "User10", item index 0..9

// Group 0 addresses the mode boxes write.
inline constexpr int StartupModeAddress = 12;
inline constexpr int SaveModeAddress = 13;
inline constexpr int LoadModeAddress = 14;
// The role the save operations check: 1 is the administrator.
inline constexpr int RoleAddress = 33;
inline constexpr int AdministratorRole = 1;

enum class ModeBoxRole { Load, Startup, Save };

struct ModeBoxEntry {
  int address;
  ModeBoxRole role;
  BilingualText lead;        // the question's words before the item text
};

inline constexpr std::array<ModeBoxEntry, 3> ModeBoxes{{
    {LoadModeAddress, ModeBoxRole::Load, {"模式切换为", "Set Load Mode is"}},
    {StartupModeAddress, ModeBoxRole::Startup, {"开机模式为", "Set Startup Mode is"}},
    {SaveModeAddress, ModeBoxRole::Save, {"保存当前模式为 ", "Save Mode To "}},
}};

// The entry of a mode box's address, or nullptr.
const ModeBoxEntry* ModeBoxAt(int address);

// lead + item text + "?", no blank added ("模式切换为User3?").
std::string ModeQuestion(const ModeBoxEntry& entry, std::string_view itemText, int languageIndex);

}  // namespace presets
