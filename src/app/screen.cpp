/*
 * Fills the main form with every page and then wires the handler objects to it. BuildPages runs
 * inside the constructor's initialiser list, so roles_ and parts_ are filled as bindings_ is
 * produced. Only after that are the controls, focus, page, language, system, edit and EQ objects
 * built on the finished form. The registry build and first-page selection are stored as services
 * and run later from FormCreate.
 */
#include "app/screen.h"

#include "app/pages/pages.h"

namespace app {

namespace {
// The EQ side groups are built first, then the pages in tab order 0 to 8. The page buttons are
// copied into parts only after every page exists.
std::vector<app::Binding> BuildPages(MainForm& form, std::vector<RoleBinding>& roles, ScreenParts& parts) {
  std::vector<app::Binding> bindings;
  pages::PageBuilder builder(form, bindings, roles, parts);
  pages::BuildEqSideGroups(builder, form.get<toolkit::Panel>("CurvyPanel16"));
  pages::BuildMusicPage(builder, form.page(0));
  pages::BuildMicPage(builder, form.page(1));
  pages::BuildEffectPage(builder, form.page(2));
  pages::BuildOutputPages(builder, form);
  pages::BuildSystemPage(builder, form.page(7));
  pages::BuildFactoryPage(builder, form.page(8));
  parts.pageButtons.assign(form.PageButtons().begin(), form.PageButtons().end());
  return bindings;
}
}  // namespace

Screen::Screen(MainForm& form, params::ParameterModel& model)
    : form_(form),
      model_(model),
      bindings_(BuildPages(form, roles_, parts_)),
      controls(form, model, registry, parts_),
      focus(form.get<toolkit::Edit>("MusFreEdit1")),
      pages(form, controls, focus),
      language(form),
      system(form, controls),
      handlers(form, controls, pages, focus),
      eq(form, controls, pages, language, focus) {
  // Deferred, because the registry needs the bindings and parts that are complete only once
  // construction ends.
  form.services.buildRegistry = [this] { registry.BuildRegistry(form_, bindings_, parts_, model_); };
  form.services.selectFirstPage = [this] { pages.FormTabBtn1Click(*form_.PageButtons()[MusicPage]); };
  model.refresh = [this](int scope) { controls.RefreshControls(scope); };
  for (toolkit::PictureButton* button : form.PageButtons())
    button->OnClick = [this](toolkit::Control& sender) { pages.FormTabBtn1Click(sender); };
  form.get<toolkit::ComboBox>("RzComboBox80").OnChange = [this](toolkit::ComboBox& box) { language.RzComboBox80Change(box); };
  // Attaching runs last, after every role was recorded by the builders and every handler object
  // exists.
  handlers.Attach(roles_);
  system.Attach(roles_);
}

}  // namespace app
