#include "app/page_selection.h"

#include "presets/system_texts.h"

namespace app {

PageSelection::PageSelection(MainForm& form, app::ParameterControls& controls, EditFocus& focus)
    : form_(form), controls_(controls), focus_(focus) {}

void PageSelection::Highlight(int page) {
  for (toolkit::PictureButton* button : controls_.registry().TabButtons) {
    const bool chosen = button->tag() == page;
    button->setPressedLook(chosen);
    button->setFont(chosen ? ChosenCaptionColour : PlainCaptionColour, chosen);
  }
}

void PageSelection::FormTabBtn1Click(toolkit::Control& sender) {
  const int page = sender.tag();
  if (page < 0 || page >= MainForm::PageCount) return;

  // 1. While the panel lock holds, only the System page can be chosen (the
  // access rule: a locked panel shows no other page's values).
  if (presets::RefusedRead(page, controls_.AccessRightsNow()) == presets::AccessRefusal::PanelLocked) {
    form_.dialogs().message(std::string(presets::ConfirmCaption),
                            std::string(presets::LockedPanelText().in(form_.LanguageIndex)));
    if (form_.pageControl().activePage() != FactoryPage) form_.get<toolkit::Edit>("PanelPassEdit").setFocus();
    return;
  }

  // 2. The common value slider waits for a band's edit to be clicked.
  auto& slider = form_.get<toolkit::GroupBox>("ComObjectGroup");
  slider.setEnabled(false);
  slider.setBorderColour(DisabledBorder);

  Highlight(page);
  // The wheel stepped an edit of the page left behind; over the new page it
  // waits for an edit to be clicked. (A bank switch chooses its page again.)
  if (page != form_.pageControl().activePage()) focus_.EndWheelStepping();

  // 4. The page code and the group the graph shows.
  CurrentPageCode = page == FactoryPage ? FactoryPage : page + 256 * PageEqGroup[static_cast<std::size_t>(page)];
  params::ParameterModel& model = form_.model();
  model.CurrentEqGroup = CurrentPageCode / 256;
  const int group = model.CurrentEqGroup;
  const int index = CurrentPageCode % 256;

  // 5. The graph and its side groups belong to the channel pages.
  const bool graph = index < SystemPage;
  for (const char* name : {"AdvPanel1", "ComEQControlGrop", "COMEQPassGrop", "ComObjectGrop"})
    form_.get<toolkit::Control>(name).setVisible(graph);

  form_.pageControl().setActivePage(index);
  controls_.SettleEqPassButton(group);

  // 8. Redraw the page's curve, then label its focused band.
  const int band = controls_.FocusedBand[static_cast<std::size_t>(group)];
  if (controls_.drawEq) {
    controls_.drawEq(app::AllBands, group);
    controls_.drawEq(band, group);
  }

  // 9. The common band panel shows the focused band.
  controls_.ShowFocusedBandInPanel(group);
}

}  // namespace app
