// The PC preset library: the list of preset files, the file-name edit with its
// arrow keys, "Save to Pc" and "Load to Device". Names are checked by the
// preset reader and writer, so nothing is written or read outside the folder.
#include "app/system_handlers/system_handlers.h"

#include "presets/device_modes.h"
#include "presets/preset_file.h"
#include "presets/preset_names.h"
#include "presets/system_texts.h"

namespace app {

void SystemHandlers::FillPresetList() {
  const std::string& folder = form_.folders.PresetFolder;
  library_.Fill(folder.empty() ? std::vector<std::string>{} : presets::ListPresetNames(*files_, folder));
  showList();
}

void SystemHandlers::showList() {
  std::vector<toolkit::ValueList::Row> rows;
  rows.reserve(library_.PresetNames().size());
  for (std::size_t i = 0; i < library_.PresetNames().size(); ++i)
    rows.emplace_back(std::to_string(i), library_.PresetNames()[i]);
  auto& list = form_.get<toolkit::ValueList>("ValueListEditor1");
  list.setRows(std::move(rows));
  list.setSelectedRow(library_.CurrentRow() - 1);
  form_.get<toolkit::Edit>("FileEdit").setText(library_.SelectedPresetName());
}

void SystemHandlers::onPresetRowSelected() {
  const int row = form_.get<toolkit::ValueList>("ValueListEditor1").selectedRow() + 1;
  if (!library_.Select(row)) return;
  auto& edit = form_.get<toolkit::Edit>("FileEdit");
  edit.setText(library_.SelectedPresetName());
  if (form_.MainWindowShown) edit.setFocus();
}

void SystemHandlers::onPresetNameKeyDown(int& key) {
  if (key != toolkit::Edit::KeyDown && key != toolkit::Edit::KeyUp) return;
  const auto row = library_.Step(key == toolkit::Edit::KeyDown);
  if (!row) return;
  form_.get<toolkit::ValueList>("ValueListEditor1").setSelectedRow(*row - 1);
  onPresetRowSelected();
}

void SystemHandlers::onSaveToPcClicked() {
  const std::string typed = form_.get<toolkit::Edit>("FileEdit").text();
  params::ParameterModel& model = form_.model();
  // The role first: a user is never asked about overwriting a file that will not be written.
  if (model.imageAt(presets::RoleAddress) != presets::AdministratorRole) {
    message(presets::ConfirmCaption, presets::SaveRefusedText().in(language()));
    return;
  }
  const presets::OverwriteQuestionTexts question = presets::OverwriteQuestion();
  // Asked once per listed entry of that name.
  for (const std::string& name : library_.PresetNames()) {
    if (name != typed) continue;
    const auto answer = form_.dialogs().show(std::string(question.caption.in(language())),
                                             std::string(question.text.in(language())), toolkit::DialogButtons::OkCancel);
    if (answer != toolkit::DialogAnswer::Ok) return;
  }
  if (typed.empty()) return;
  const std::string& folder = form_.folders.PresetFolder;
  // Without a preset folder (the window was never shown) there is nowhere to write.
  const presets::PresetWriteResult result =
      folder.empty() ? presets::PresetWriteResult{presets::PresetMessage::CannotWriteFile, "no preset folder"}
                     : presets::WritePresetFile(model, *files_, folder, typed);
  if (!result.ok()) {
    message(presets::ProgramTitle, presets::TextOf(result.message).in(language()));
    return;
  }
  FillPresetList();
  // The saved file becomes the selected one, so "Load to Device" loads what was just saved.
  if (library_.Select(library_.RowOf(typed))) showList();
}

void SystemHandlers::onLoadToDeviceClicked() {
  if (!online()) return;
  // The access rule before the file is read into the store: a refused upload changes nothing.
  if (const auto refusal = presets::RefusedUpload(controls_.AccessRightsNow()); refusal != presets::AccessRefusal::None) {
    message(presets::ConfirmCaption, presets::RefusalText(refusal).in(language()));
    return;
  }
  const std::string name = library_.SelectedPresetName();
  if (!ask(presets::LoadPresetQuestion(name, language()))) return;
  const std::string& folder = form_.folders.PresetFolder;
  params::ParameterModel& model = form_.model();
  presets::PresetReadResult result;
  if (folder.empty()) {
    result.message = presets::PresetMessage::FileNotFound;  // the window was never shown
  } else {
    result = presets::ReadPresetFile(model, *files_, folder, name);
  }
  if (result.headerPassed) {
    if (auto* memo = form_.find<toolkit::Memo>("Memo2")) {
      memo->clear();
      for (const std::string& line : result.log) memo->addLine(line);
    }
  }
  if (!result.ok()) {
    message(presets::ProgramTitle, presets::MessageText(result.message, result.line, language()));
    return;
  }
  link_->startUpload();
}

}  // namespace app
