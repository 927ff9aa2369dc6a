// The controls that the refresh and the handlers reach for by what they are
// rather than through a parameter address. The page builder records each one
// as it creates it, so nothing looks them up by name.
#pragma once

#include <array>
#include <vector>

#include "toolkit/controls.h"

namespace app {

// The common EQ band panel beside the graph: one band's frequency, gain and Q.
struct CommonEqPanel {
  toolkit::Label* band = nullptr;  // the band's number
  toolkit::TrackBar *frequencyBar = nullptr, *gainBar = nullptr, *qBar = nullptr;
  toolkit::StatusPane *frequencyText = nullptr, *gainText = nullptr, *qText = nullptr;
};

// A row of buttons and the hidden box whose item index it stands for.
struct ButtonRow {
  std::vector<toolkit::Button*> buttons;
  toolkit::ComboBox* box = nullptr;
};

// The nine signal meters, in the order of the processor's level report.
enum MeterChannel {
  MusicMeter, MicMeter, EffectMeter, MainLeftMeter, MainRightMeter, CenterMeter, SubMeter, SurroundLeftMeter,
  SurroundRightMeter, MeterChannelCount
};

// The System volumes: each source has a current, a start and a maximum volume
// bar, coupled so that neither of the first two passes the maximum.
enum VolumeSource { MusicSource, MicSource, EffectSource, VolumeSourceCount };
enum VolumeRole { CurrentVolume = 0, StartVolume = 1, MaximumVolume = 2, VolumeRoleCount };
struct VolumeSourceBars {
  std::array<toolkit::TrackBar*, VolumeRoleCount> bars{};  // by VolumeRole
  std::array<toolkit::Control*, VolumeRoleCount> panes{};  // each bar's value pane
};
// Where a system volume bar belongs.
struct VolumePlace {
  int source = -1;  // a VolumeSource, or -1 for any other bar
  VolumeRole role = CurrentVolume;
};

struct ScreenParts {
  CommonEqPanel eqPanel;
  toolkit::TrackBar* valueBar = nullptr;     // the common value bar
  toolkit::StatusPane* valuePane = nullptr;  // and its text
  toolkit::Button* eqPass = nullptr;         // the shared EQ-pass button
  ButtonRow pitch;                      // the Music page's pitch row
  ButtonRow fbe;                        // the Mic page's feedback-eliminator row
  std::vector<toolkit::Button*> modeChoice;  // manual and automatic music input
  toolkit::ComboBox* micLink = nullptr;      // mic 2's EQ follows mic 1's
  toolkit::ComboBox* musicInput = nullptr;   // the music input box (enabled in manual mode)
  toolkit::Label* deviceId = nullptr;
  toolkit::Label* version = nullptr;
  toolkit::RadioButton* admin = nullptr;
  toolkit::RadioButton* user = nullptr;
  toolkit::GroupBox* roleGroup = nullptr;          // holds the two radio buttons
  std::array<toolkit::GroupBox*, 4> lockBoxes{};  // the System page's boxes a lock disables
  std::array<toolkit::LevelMeter*, MeterChannelCount> meters{};
  std::array<VolumeSourceBars, VolumeSourceCount> volumes{};
  std::vector<toolkit::PictureButton*> pageButtons;  // the page strip's buttons, by page index
};

}  // namespace app
