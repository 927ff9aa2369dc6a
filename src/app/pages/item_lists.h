// The item lists of the combo boxes and the captions of the button rows,
// exactly as the form holds them.
#pragma once

#include <array>
#include <string_view>

namespace app::pages {

inline constexpr std::array<std::string_view, 7> FilterItems{
    "OFF", "Besell 12dB", "Butterworth 12dB", "Link Riley 12dB", "Besell 24dB", "Butterworth 24dB", "Link Riley 24dB"};
// The sub group's two filter boxes go two slopes further.
inline constexpr std::array<std::string_view, 9> SubFilterItems{
    "OFF", "Besell 12dB", "Butterworth 12dB", "Link Riley 12dB", "Besell 24dB", "Butterworth 24dB",
    "Link Riley 24dB", "Link Riley 36dB", "Link Riley 48dB"};
// Switches and phases are padded with blanks in the form (they were centred by hand).
inline constexpr std::array<std::string_view, 2> SwitchItems{"                   OFF", "                   ON"};
inline constexpr std::array<std::string_view, 2> PhaseItems{"               phase+", "               phase \x1f\x1f-"};
inline constexpr std::array<std::string_view, 3> EqTypeItems{"PEQ", "LSEQ", "HSEQ"};
inline constexpr std::array<std::string_view, 13> FactoryTypeItems{
    "Parametric", "Low Shelf", "High Shelf", "Allpass", "HP-User", "LP_User", "Bessel_LP",
    "Bessel_HP", "Butterworth_LP", "Butterworth_HP", "Bypass", "FisrtOrder_LP", "FisrtOrder_HP"};
inline constexpr std::array<std::string_view, 10> UserModeItems{
    "User1", "User2", "User3", "User4", "User5", "User6", "User7", "User8", "User9", "User10"};
inline constexpr std::array<std::string_view, 2> OffOnItems{"OFF", "ON"};
inline constexpr std::array<std::string_view, 4> MusicInputItems{"MUSIC", "BGM", "Coxial", "Optical"};
inline constexpr std::array<std::string_view, 6> SensitivityItems{"1", "2", "3", "4", "5", "6"};
inline constexpr std::array<std::string_view, 12> DiscoAttackItems{
    "500ms", "1000ms", "1500ms", "2000ms", "2500ms", "3000ms",
    "3500ms", "4000ms", "4500ms", "5000ms", "5500ms", "6000ms"};
inline constexpr std::array<std::string_view, 8> ChangeTimeItems{
    "500ms", "1000ms", "1500ms", "2000ms", "2500ms", "3000ms", "3500ms", "4000ms"};
inline constexpr std::array<std::string_view, 2> BackLightItems{"KEEP ON", "30s OFF"};
inline constexpr std::array<std::string_view, 2> LanguageItems{"English", "中文"};

inline constexpr std::array<std::string_view, 15> PitchItems{
    "B7", "B6", "B5", "B4", "B3", "B2", "B1", "OFF", "#1", "#2", "#3", "#4", "#5", "#6", "#7"};
inline constexpr std::array<std::string_view, 4> FbeItems{"OFF", "1", "2", "3"};

}  // namespace app::pages
