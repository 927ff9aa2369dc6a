// The controls that the refresh and the handlers reach for by what they are
// rather than through a parameter address. The page builder records each one
// as it creates it, so nothing looks them up by name.
#pragma once

#include <array>
#include <vector>

#include "toolkit/controls.h"

namespace za {

// The common EQ band panel beside the graph: one band's frequency, gain and Q.
struct CommonEqPanel {
  zt::Label* band = nullptr;  // the band's number
  zt::TrackBar *frequencyBar = nullptr, *gainBar = nullptr, *qBar = nullptr;
  zt::StatusPane *frequencyText = nullptr, *gainText = nullptr, *qText = nullptr;
};

// A row of buttons and the hidden box whose item index it stands for.
struct ButtonRow {
  std::vector<zt::Button*> buttons;
  zt::ComboBox* box = nullptr;
};

struct ScreenParts {
  CommonEqPanel eqPanel;
  zt::TrackBar* valueBar = nullptr;     // the common value bar
  zt::StatusPane* valuePane = nullptr;  // and its text
  zt::Button* eqPass = nullptr;         // the shared EQ-pass button
  ButtonRow pitch;                      // the Music page's pitch row
  ButtonRow fbe;                        // the Mic page's feedback-eliminator row
  std::vector<zt::Button*> modeChoice;  // manual and automatic music input
  zt::ComboBox* micLink = nullptr;      // mic 2's EQ follows mic 1's
  zt::ComboBox* musicInput = nullptr;   // the music input box (enabled in manual mode)
  zt::Label* deviceId = nullptr;
  zt::Label* version = nullptr;
  zt::RadioButton* admin = nullptr;
  zt::RadioButton* user = nullptr;
  zt::GroupBox* roleGroup = nullptr;          // holds the two radio buttons
  std::array<zt::GroupBox*, 4> lockBoxes{};  // the System page's boxes a lock disables
};

}  // namespace za
