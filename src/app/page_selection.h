// The page buttons: choosing a page (refused while the front-panel lock holds
// the PC), the highlighted button, the page code and the EQ group the graph
// and the EQ-pass button act on.
#pragma once

#include <array>

#include "app/edit_focus.h"
#include "app/main_form.h"
#include "app/binding/refresh.h"

namespace app {

// The EQ group each page shows on the graph; System and Factory show none (0).
inline constexpr std::array<int, MainForm::PageCount> PageEqGroup{3, 4, 5, 7, 8, 9, 10, 0, 0};
inline constexpr int MusicPage = 0;
inline constexpr int MicPage = 1;
inline constexpr int SystemPage = 7;
inline constexpr int FactoryPage = 8;

inline constexpr toolkit::Colour ChosenCaptionColour = toolkit::Colour::rgb(199, 255, 255);
inline constexpr toolkit::Colour PlainCaptionColour = toolkit::Colour::rgb(51, 44, 43);
inline constexpr toolkit::Colour DisabledBorder = toolkit::Colour::rgb(128, 128, 128);

class PageSelection {
 public:
  PageSelection(MainForm& form, app::ParameterControls& controls, EditFocus& focus);

  // The click handler of all nine page buttons; the sender's Tag is its page.
  void FormTabBtn1Click(toolkit::Control& sender);

  int CurrentPageCode = 768;  // page index + 256 x EQ group

 private:
  void Highlight(int page);

  MainForm& form_;
  app::ParameterControls& controls_;
  EditFocus& focus_;
};

}  // namespace app
