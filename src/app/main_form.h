// TForm1, the main window: its frameless chrome, the page control that the
// screen's pages fill, the EQ graph frame, and start-up and closing.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/program_folders.h"
#include "eq/eq_renderer.h"
#include "params/parameter_model.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

namespace app {

// What the main window asks of the parts built beside it. Each is optional: a
// step whose service is not plugged in is skipped.
struct MainFormServices {
  std::function<void()> listSerialPorts;     // the link window lists the ports present
  std::function<bool()> linkOnline;          // the link state is Online
  std::function<void()> sendClosingNotice;   // control code 0xAA to the processor
  std::function<void()> connect;             // the link window's connect button
  std::function<void()> fillPresetList;      // the preset library from PresetFolder
  std::function<void()> checkSettings;       // reports a bad settings file at the first show
  std::function<void()> eqPoll;              // the 10 ms EQ drag-commit and redraw step
  std::function<bool()> mayClose;            // false keeps the window open (unsaved changes kept)
  // Steps of creation that the screen adds: the EQ graph layout and grid, the
  // registry, the pages' first selection.
  std::function<void()> layoutEqGraph;
  std::function<void()> buildRegistry;
  std::function<void()> selectFirstPage;
  // Window chrome actions the platform carries out.
  std::function<void()> minimise;
  std::function<void()> close;
};

class MainForm : public toolkit::Form {
 public:
  static constexpr int ClientWidth = 1014;
  static constexpr int ClientHeight = 727;
  static constexpr toolkit::Colour Background = toolkit::Colour::rgb(215, 215, 215);
  static constexpr toolkit::Colour BorderColour = toolkit::Colour::rgb(77, 77, 77);
  static constexpr int PageCount = 9;
  static constexpr int MarkerCount = eq::MarkerCount;

  MainForm(params::ParameterModel& model, toolkit::Dialogs& dialogs, toolkit::Scheduler& scheduler);

  params::ParameterModel& model() { return model_; }
  toolkit::Dialogs& dialogs() { return dialogs_; }
  toolkit::Scheduler& scheduler() { return scheduler_; }
  MainFormServices services;

  // Creation, first show and closing, in the order the window runs them.
  void FormCreate();
  void FormShow(const std::string& executableFolder);
  // Refuses the close only when the person keeps unsaved changes of an open file.
  bool FormCloseQuery();
  void LinkBtnClick();
  void Timer1Timer();

  // The page an index shows; the screen fills them.
  toolkit::Panel& page(int index) { return *pages_[index]; }
  toolkit::PageControl& pageControl() { return *pageControl_; }
  // EP1..EP15, HPF, LPF; entry i has Tag i.
  const std::array<toolkit::Panel*, MarkerCount>& EqMarkers() const { return markers_; }
  // The page strip's buttons; entry i opens page i (its Tag).
  const std::array<toolkit::PictureButton*, PageCount>& PageButtons() const { return pageButtons_; }

  toolkit::Timer Timer1;
  ProgramFolders folders;
  bool MainWindowShown = false;
  int LanguageIndex = 1;
  int savedWidth = 0, savedHeight = 0;

 private:
  void BuildChrome();
  void BuildEqFrame(toolkit::Control& parent);

  params::ParameterModel& model_;
  toolkit::Dialogs& dialogs_;
  toolkit::Scheduler& scheduler_;
  toolkit::PageControl* pageControl_ = nullptr;
  std::array<toolkit::Panel*, PageCount> pages_{};
  std::array<toolkit::Panel*, MarkerCount> markers_{};
  std::array<toolkit::PictureButton*, PageCount> pageButtons_{};
};

}  // namespace app
