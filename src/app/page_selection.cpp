#include "app/page_selection.h"

#include "presets/system_texts.h"

namespace za {

PageSelection::PageSelection(MainForm& form, zp::ParameterControls& controls) : form_(form), controls_(controls) {}

void PageSelection::Highlight(int page) {
  for (zt::PictureButton* button : controls_.registry().TabButtons) {
    const bool chosen = button->tag() == page;
    button->setPressedLook(chosen);
    button->setFont(chosen ? ChosenCaptionColour : PlainCaptionColour, chosen);
  }
}

void PageSelection::SettleEqPassButton(int group) {
  // Painted as the inverse, then toggled: 0 ends OffColour and records 0,
  // any other value ends OnColour and records 1.
  auto& button = form_.get<zt::Button>("MusEQAllpassBtn");
  const int address = zp::EqPassAddress(group);
  button.setTag(address);
  button.setColour(form_.model().imageAt(address) == 0 ? zp::OnColour : zp::OffColour);
  controls_.EqPassState[group] = controls_.ToggleButtonState(button);
}

void PageSelection::FormTabBtn1Click(zt::Control& sender) {
  const int page = sender.tag();
  if (page < 0 || page >= MainForm::PageCount) return;

  // 1. While the panel lock holds, only the System page can be chosen.
  if (controls_.PanelLockState == 0 && page != SystemPage) {
    form_.dialogs().message(std::string(zpre::ConfirmCaption),
                            std::string(zpre::LockedPanelText().in(form_.LanguageIndex)));
    if (form_.pageControl().activePage() != FactoryPage) form_.get<zt::Edit>("PanelPassEdit").setFocus();
    return;
  }

  // 2. The common value slider waits for a band's edit to be clicked.
  auto& slider = form_.get<zt::GroupBox>("ComObjectGroup");
  slider.setEnabled(false);
  slider.setBorderColour(DisabledBorder);

  Highlight(page);

  // 4. The page code and the group the graph shows.
  CurrentPageCode = page == FactoryPage ? FactoryPage : page + 256 * PageEqGroup[static_cast<std::size_t>(page)];
  zp::ParameterModel& model = form_.model();
  model.CurrentEqGroup = CurrentPageCode / 256;
  const int group = model.CurrentEqGroup;
  const int index = CurrentPageCode % 256;

  // 5. The graph and its side groups belong to the channel pages.
  const bool graph = index < SystemPage;
  for (const char* name : {"AdvPanel1", "ComEQControlGrop", "COMEQPassGrop", "ComObjectGrop"})
    form_.get<zt::Control>(name).setVisible(graph);

  form_.pageControl().setActivePage(index);
  SettleEqPassButton(group);

  // 8. Redraw the page's curve, then label its focused band.
  const int band = controls_.FocusedBand[static_cast<std::size_t>(group)];
  if (controls_.drawEq) {
    controls_.drawEq(zp::AllBands, group);
    controls_.drawEq(band, group);
  }

  // 9. Show the focused band in the common band panel when it has a frequency edit.
  // The focused band may be a pass filter's or none (255): only a slot of this
  // group's own row can hold its frequency edit.
  const int frequencySlot = zp::EqStart[static_cast<std::size_t>(group)] + 5 * band + 1;
  if (band < 0 || frequencySlot >= zp::ImageSlots) return;
  zt::Control* frequency = controls_.registry().controlAt(group * 256 + frequencySlot);
  if (frequency && frequency->kind() == zt::Kind::Edit && !controls_.registry().isDummy(frequency))
    controls_.ShowBandInPanel(frequency->tag());
}

}  // namespace za
