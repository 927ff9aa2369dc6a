// The event handlers of the parameter controls: every user edit of a combo
// box, track bar or button on the pages ends in WriteParameter, which stores it
// and, while the link is Online, sends it. One handler serves many controls by
// reading the address from the Tag of the control that raised the event.
//
//   za::EditHandlers handlers(form, screen.controls, screen.pages);
//   handlers.Attach();   // wires every handler to its controls
//
// The edits' own typing, wheel and keys, the EQ graph, the mode boxes, the
// preset and access controls and the link button have handlers elsewhere.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/edit_focus.h"
#include "app/main_form.h"
#include "app/page_selection.h"
#include "app/binding/refresh.h"
#include "toolkit/controls.h"

namespace za {

// Roles of the system volume bars, held in their Hint.
enum VolumeRole { CurrentVolume = 0, StartVolume = 1, MaximumVolume = 2 };

class EditHandlers {
 public:
  EditHandlers(MainForm& form, za::ParameterControls& controls, PageSelection& pages, EditFocus& focus);
  EditHandlers(const EditHandlers&) = delete;
  EditHandlers& operator=(const EditHandlers&) = delete;

  // Sets OnChange / OnClick of every control these handlers serve. A control
  // named in the tables that the form lacks is a programming error
  // (std::logic_error).
  void Attach();

  // Type boxes.
  void MusModeBox1Change(zt::ComboBox& box);
  void MusHPTypeBoxChange(zt::ComboBox& box);
  // Switches, phases and the System page's boxes.
  void SysMusicInputBoxChange(zt::ComboBox& box);
  // System volumes, with the one-step upward limit and the coupling of each
  // source's current, start and maximum volume.
  void SysMusNormalVolBarChange(zt::TrackBar& bar);
  void CoupleVolumes(zt::TrackBar& current, zt::TrackBar& start, zt::TrackBar& maximum, int role,
                     zt::Control* pane);
  // Output gains and filter frequencies; the common bars of the EQ panel.
  void MainOutGainBarChange(zt::TrackBar& bar);
  void ComEQGainBarChange(zt::TrackBar& bar);
  // Two-state buttons and button rows.
  void MusEQAllpassBtnClick(zt::Control& button);
  void MainLmuteBtnClick(zt::Control& button);
  void MicFBEBtn1Click(zt::Control& button);
  void MicFBEBoxChange(zt::ComboBox& box);
  void PitchBtn8Click(zt::Control& button);
  void MusPitchBoxChange(zt::ComboBox& box);
  void ModeChoiceBtn1Click(zt::Control& button);
  // Bank switches and the mic EQ link.
  void EchoToRvbBtnClick(zt::Control& button);
  void MicAToMicBBtnClick(zt::Control& button);
  void MICABLinkBoxChange(zt::ComboBox& box);

  // The last position each system volume bar accepted; -1 for a bar that is
  // not a system volume bar.
  int LastAcceptedPosition(const zt::TrackBar& bar) const;

 private:
  // One system volume bar with its source's three bars and its own value pane.
  struct VolumeBar {
    zt::TrackBar* bar = nullptr;
    zt::TrackBar *current = nullptr, *start = nullptr, *maximum = nullptr;
    zt::Control* pane = nullptr;
    int lastAccepted = 0;
  };
  static constexpr int VolumeBarCount = 9;

  void AttachVolumeBars();
  VolumeBar* FindVolumeBar(const zt::TrackBar& bar);
  void ShowBank(zt::Control& control, const char* chinese, const char* english);

  MainForm& form_;
  zp::ParameterModel& model_;
  za::ParameterControls& controls_;
  za::Registry& registry_;
  PageSelection& pages_;
  EditFocus& focus_;
  std::array<VolumeBar, VolumeBarCount> volumeBars_{};
};

}  // namespace za
