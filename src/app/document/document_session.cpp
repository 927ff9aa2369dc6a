/*
 * Runs the open preset file as a document over the parameter store: the title-strip buttons for
 * open, save, save-as, undo, redo and compare, the file-state label, the window title prefix and
 * the edit history. The form's user actions go to the history, which asks mayWrite before
 * replaying a step and calls back to refresh the controls and the state. Opening a file without a
 * processor sets the session offline, captures the file's values and disables the System controls.
 * When the processor later sends its values, a timer defers the question whether to upload the
 * captured document or keep the processor's values.
 */
#include "app/document/document_session.h"

#include "app/document/compare.h"
#include "app/document/document_texts.h"
#include "app/page_selection.h"
#include "presets/device_modes.h"
#include "presets/preset_document.h"
#include "presets/system_texts.h"

namespace app {

namespace t = document_texts;

namespace {
// The open file's controls in the title strip, right of the program's name.
struct StripButton {
  const char* name;
  const presets::BilingualText* text;
  toolkit::Rect bounds;
};
// The buttons sit in one row at the strip's top in table order, followed by the file-state label
// at x 740.
constexpr int StripTop = 4, StripHeight = 23;
const StripButton StripButtons[] = {
    {"OpenFileBtn", &t::OpenButton, {350, StripTop, 48, StripHeight}},
    {"SaveFileBtn", &t::SaveButton, {400, StripTop, 48, StripHeight}},
    {"SaveAsFileBtn", &t::SaveAsButton, {450, StripTop, 62, StripHeight}},
    {"UndoBtn", &t::UndoButton, {518, StripTop, 48, StripHeight}},
    {"RedoBtn", &t::RedoButton, {568, StripTop, 48, StripHeight}},
    {"CompareFileBtn", &t::CompareButton, {622, StripTop, 112, StripHeight}},
};
}  // namespace

DocumentSession::DocumentSession(MainForm& form, ParameterControls& controls, std::span<const Binding> bindings)
    : form_(form),
      controls_(controls),
      history_(controls.model()),
      texts_(controls.registry(), bindings),
      askTimer_(form.scheduler(), 1) {
  BuildButtons();
  history_.mayWrite = [this](int address) { return mayWrite(address); };
  history_.afterReplay = [this] { showValues(); };
  history_.changed = [this] {
    captureDocument();
    showState();
  };
  askTimer_.OnTimer = [this] { askUploadOrKeep(); };
  // The session takes over form_.onUserAction; the destructor clears it so the form does not call
  // into a destroyed session.
  form_.onUserAction = [this](toolkit::Control& control, toolkit::UserAction action) { onUserAction(control, action); };
  showState();
}

DocumentSession::~DocumentSession() { form_.onUserAction = nullptr; }

void DocumentSession::BuildButtons() {
  for (const StripButton& b : StripButtons) {
    auto& button = form_.add<toolkit::Button>(b.name, nullptr, b.bounds);
    button.setCaption(std::string(b.text->in(language())));
    // The hint carries the other language's text (language 1 picks 0, any other picks 1), so a
    // language swap can exchange caption and hint.
    button.setHint(std::string(b.text->in(language() == 1 ? 0 : 1)));
    button.setFontSize(11);
  }
  form_.get<toolkit::Button>("OpenFileBtn").OnClick = [this](toolkit::Control&) { OpenClicked(); };
  saveButton_ = &form_.get<toolkit::Button>("SaveFileBtn");
  saveButton_->OnClick = [this](toolkit::Control&) { SaveClicked(); };
  form_.get<toolkit::Button>("SaveAsFileBtn").OnClick = [this](toolkit::Control&) { SaveAsClicked(); };
  undoButton_ = &form_.get<toolkit::Button>("UndoBtn");
  undoButton_->OnClick = [this](toolkit::Control&) { UndoClicked(); };
  redoButton_ = &form_.get<toolkit::Button>("RedoBtn");
  redoButton_->OnClick = [this](toolkit::Control&) { RedoClicked(); };
  form_.get<toolkit::Button>("CompareFileBtn").OnClick = [this](toolkit::Control&) { CompareClicked(); };
  fileLabel_ = &form_.add<toolkit::Label>("FileStateLabel", nullptr, toolkit::Rect{740, 8, 158, 16});
  fileLabel_->setFontSize(11);
}

void DocumentSession::message(const presets::BilingualText& text) { message(std::string(text.in(language()))); }

void DocumentSession::message(const std::string& text) { form_.dialogs().message(std::string(presets::ProgramTitle), text); }

// Begins and Ends bracket one history step keyed by the control; Held and LetGo are passed on for
// the history to handle.
void DocumentSession::onUserAction(toolkit::Control& control, toolkit::UserAction action) {
  switch (action) {
    case toolkit::UserAction::Begins: history_.actionBegins(&control); break;
    case toolkit::UserAction::Ends: history_.actionEnds(&control); break;
    case toolkit::UserAction::Held: history_.hold(&control); break;
    case toolkit::UserAction::LetGo: history_.letGo(&control); break;
  }
}

// Refuses while a transfer is under way, records the access refusal in refused_ for the caller to
// report, and allows addresses with no real control or only the dummy.
bool DocumentSession::mayWrite(int address) {
  if (busy()) return false;
  refused_ = presets::RefusedWrite(address, controls_.AccessRightsNow());
  if (refused_ != presets::AccessRefusal::None) return false;
  const Registry& registry = controls_.registry();
  const toolkit::Control* control = registry.controlAt(address);
  if (!control || registry.isDummy(control)) return true;
  // What the person could not change by hand now (a locked group, a role
  // without the right) is not changed by an undo either.
  for (const toolkit::Control* c = control; c; c = c->parent())
    if (!c->enabled()) return false;
  return true;
}

// Shows the refusal's text and returns false; None passes without a dialog.
bool DocumentSession::allowed(presets::AccessRefusal refusal) {
  if (refusal == presets::AccessRefusal::None) return true;
  form_.dialogs().message(std::string(presets::ConfirmCaption), std::string(presets::RefusalText(refusal).in(language())));
  return false;
}

void DocumentSession::showValues() { controls_.RefreshControls(params::AllGroups); }

// Only controls that were enabled are recorded, so enabling restores exactly those and leaves
// controls disabled for other reasons alone; a control found in both maps is recorded once,
// because the second visit finds it already disabled.
void DocumentSession::setSystemValuesEnabled(bool enabled) {
  Registry& registry = controls_.registry();
  if (!enabled) {
    for (int s = 0; s < params::ImageSlots; ++s) {
      for (toolkit::Control* c : {registry.ControlMap[params::GroupSystem][s], registry.PaneMap[params::GroupSystem][s]}) {
        if (!c || registry.isDummy(c) || !c->enabled()) continue;
        c->setEnabled(false);
        systemDisabled_.push_back(c);
      }
    }
    // The signal mode row (address 24, which has no control of its own in the
    // map) would free the music input box again.
    for (toolkit::Control* c : controls_.parts().modeChoice) {
      if (!c->enabled()) continue;
      c->setEnabled(false);
      systemDisabled_.push_back(c);
    }
    return;
  }
  for (toolkit::Control* c : systemDisabled_) c->setEnabled(true);
  systemDisabled_.clear();
  // The box follows the signal mode in force now, not the one it had before.
  controls_.SettleMusicInput();
}

// Skipped unless offline and not awaiting the upload-or-keep choice: once the processor's values
// arrive the store no longer holds the file's, and recapturing would lose them. Values are kept in
// PresetAddresses order, which askUploadOrKeep relies on to write them back.
void DocumentSession::captureDocument() {
  if (!offline_ || awaitingChoice_) return;
  documentValues_.clear();
  for (int address : presets::PresetAddresses()) documentValues_.push_back(controls_.model().storeAt(address));
}

std::string DocumentSession::startFolder() const {
  if (file_.isOpen()) return file_.path().parent_path().string();
  return form_.folders.PresetFolder;
}

void DocumentSession::showState() {
  const bool open = file_.isOpen();
  // changed implies open; a closed document shows an empty label, tooltip and title prefix.
  const bool changed = open && modified();
  auto stateIn = [&](int lang) {
    if (!open) return std::string();
    return file_.fileName() + (changed ? std::string(t::Unsaved.in(lang)) : std::string());
  };
  // Caption in the window's language, hint in the other: the language swap exchanges them.
  fileLabel_->setCaption(stateIn(language()));
  fileLabel_->setHint(stateIn(language() == 1 ? 0 : 1));
  fileLabel_->setToolTip(open ? file_.path().string() : std::string());
  form_.setTitlePrefix(open ? file_.fileName() + (changed ? "*" : "") : std::string());
  undoButton_->setEnabled(history_.canUndo());
  redoButton_->setEnabled(history_.canRedo());
}

// True when there is nothing to lose or the person answers No. Yes saves and succeeds only if the
// save cleared modified(), so a refused or failed save returns false; Cancel or any other answer
// returns false.
bool DocumentSession::mayDropChanges() {
  if (!file_.isOpen() || !modified()) return true;
  const std::string text = language() == 1 ? file_.fileName() + std::string(t::UnsavedQuestion.chinese)
                                           : file_.fileName() + std::string(t::UnsavedQuestion.english);
  switch (form_.dialogs().show(std::string(t::SystemConfirm.in(language())), text, toolkit::DialogButtons::YesNoCancel)) {
    case toolkit::DialogAnswer::Yes:
      SaveClicked();
      return !modified();
    case toolkit::DialogAnswer::No:
      return true;
    default:
      return false;
  }
}

void DocumentSession::OpenClicked() {
  // A locked processor would take no file: say so before a file is chosen.
  if (online() && !allowed(presets::RefusedUpload(controls_.AccessRightsNow()))) return;
  // openFile asks about unsaved changes once a file is chosen.
  const auto path = form_.dialogs().chooseFile(toolkit::FileChoice::Open, std::string(t::OpenCaption.in(language())),
                                               startFolder(), std::string(t::FileFilter.in(language())));
  if (path) openFile(*path);
}

// Order of checks: refuse during a transfer, settle unsaved changes, parse the file, check the
// upload right, and only then ask, load or adopt.
bool DocumentSession::openFile(const std::filesystem::path& path) {
  if (busy()) {
    message(t::Busy);
    return false;
  }
  if (!mayDropChanges()) return false;
  const presets::PresetParse parse = presets::CheckPresetFile(*files_, path);
  if (!parse.ok()) {
    message(presets::MessageText(parse.message, parse.line, language()));
    return false;
  }
  params::ParameterModel& model = controls_.model();
  // The file's values would go to the processor: a locked panel refuses that
  // before anything is asked or changed.
  if (online() && !allowed(presets::RefusedUpload(controls_.AccessRightsNow()))) return false;
  if (online()) {
    const std::string question = t::Fill(t::UploadQuestion.in(language()), path.filename().string());
    if (!form_.dialogs().ask(std::string(t::SystemConfirm.in(language())), question)) {
      // Declining the upload makes the file the open document through adopt, without the load path
      // below: the history is not cleared and no upload starts.
      file_.adopt(model, path, parse.entries);
      showState();
      return true;
    }
  }
  const presets::PresetReadResult read = file_.open(model, *files_, path);
  if (!read.ok()) {
    message(presets::MessageText(read.message, read.line, language()));
    return false;
  }
  // Steps recorded before the load are dropped with the values they referred to.
  history_.clear();
  if (online()) {
    link.startUpload();  // its end refreshes every control from the store
  } else {
    offline_ = true;
    captureDocument();
    setSystemValuesEnabled(false);
    showValues();
  }
  showState();
  return true;
}

void DocumentSession::SaveClicked() {
  if (!file_.isOpen()) {
    SaveAsClicked();
    return;
  }
  const params::ParameterModel& model = controls_.model();
  // With a processor, saving its settings to a file is the administrator's, as "Save to Pc" is.
  if (online() && model.imageAt(presets::RoleAddress) != presets::AdministratorRole) {
    message(presets::SaveRefusedText());
    return;
  }
  // The state is shown even after a failed save, since the label follows modified().
  const presets::PresetWriteResult result = file_.save(model, *files_);
  if (!result.ok()) message(presets::TextOf(result.message));
  showState();
}

void DocumentSession::SaveAsClicked() {
  const params::ParameterModel& model = controls_.model();
  if (online() && model.imageAt(presets::RoleAddress) != presets::AdministratorRole) {
    message(presets::SaveRefusedText());
    return;
  }
  const auto path = form_.dialogs().chooseFile(toolkit::FileChoice::Save, std::string(t::SaveAsCaption.in(language())),
                                               startFolder(), std::string(t::FileFilter.in(language())));
  if (!path) return;
  const presets::PresetWriteResult result = file_.saveAs(model, *files_, *path);
  if (!result.ok()) {
    message(presets::TextOf(result.message));
    return;
  }
  // A file saved into the preset folder shows in the library's list.
  if (form_.services.fillPresetList) form_.services.fillPresetList();
  showState();
}

void DocumentSession::UndoClicked() {
  // refused_ is reset so only a refusal recorded by mayWrite during this undo counts; allowed()
  // shows an access refusal and returns false, and only without one is the busy or generic refusal
  // message shown.
  refused_ = presets::AccessRefusal::None;
  if (history_.undo() == EditHistory::Outcome::Refused && allowed(refused_)) message(busy() ? t::Busy : t::UndoRefused);
  showState();
}

void DocumentSession::RedoClicked() {
  refused_ = presets::AccessRefusal::None;
  if (history_.redo() == EditHistory::Outcome::Refused && allowed(refused_)) message(busy() ? t::Busy : t::UndoRefused);
  showState();
}

void DocumentSession::CompareClicked() {
  // The Music page's read right stands for the channel pages whose values the list shows.
  if (!allowed(presets::RefusedRead(MusicPage, controls_.AccessRightsNow()))) return;
  const auto path = form_.dialogs().chooseFile(toolkit::FileChoice::Open, std::string(t::CompareCaption.in(language())),
                                               startFolder(), std::string(t::FileFilter.in(language())));
  if (path) compareWith(*path);
}

std::optional<DocumentSession::Comparison> DocumentSession::compareList(const std::filesystem::path& path) {
  const presets::PresetParse parse = presets::CheckPresetFile(*files_, path);
  if (!parse.ok()) {
    message(presets::MessageText(parse.message, parse.line, language()));
    return std::nullopt;
  }
  Comparison comparison;
  comparison.differences = DifferencesFrom(controls_.model(), parse.entries);
  // againstDocument is !online(): offline the store holds the document's values, online the
  // processor's.
  comparison.choice = CompareChoice(comparison.differences, texts_, path.filename().string(), !online(), language());
  return comparison;
}

bool DocumentSession::compareWith(const std::filesystem::path& path) {
  if (busy()) {
    message(t::Busy);
    return false;
  }
  // The list shows the channel pages' values, which a locked panel hides.
  if (!allowed(presets::RefusedRead(MusicPage, controls_.AccessRightsNow()))) return false;
  const auto comparison = compareList(path);
  if (!comparison) return false;
  const std::vector<Difference>& differences = comparison->differences;
  if (differences.empty()) {
    message(t::NothingDiffers);
    return true;
  }
  const auto chosen = form_.dialogs().chooseRows(comparison->choice);
  // Chosen entries are indexes into differences; an index past its end is skipped.
  if (!chosen || chosen->empty()) return true;
  // The rows taken are one step of the history; a row the access rule refuses
  // stays as it is, and the refusal is told once.
  params::ParameterModel& model = controls_.model();
  presets::AccessRefusal refusal = presets::AccessRefusal::None;
  // The session itself is the action key, so all the writes of the loop become one undo step.
  history_.actionBegins(this);
  for (std::size_t row : *chosen) {
    if (row >= differences.size()) continue;
    const Difference& d = differences[row];
    refused_ = presets::AccessRefusal::None;
    // mayWrite is asked about the shown address, the one controls are mapped by, while the value
    // goes to the store address; only the first refusal is kept for the single report.
    if (!mayWrite(params::ShownAddress(d.address))) {
      if (refusal == presets::AccessRefusal::None) refusal = refused_;
      continue;
    }
    WriteStoreValue(model, d.address, d.theirs);
  }
  history_.actionEnds(this);
  showValues();
  showState();
  // Any refusal is reported after the refresh, once for all rows.
  allowed(refusal);
  return true;
}

// awaitingChoice_ stops captureDocument, so the file's captured values survive the processor's
// download; the question is asked from the timer, after this callback has returned.
void DocumentSession::onNewValuesFromProcessor() {
  // The store now holds the processor's values: the file's stay as captured.
  if (offline_) awaitingChoice_ = true;
  history_.clear();
  if (offline_) askTimer_.setEnabled(true);
}

// The timer fires once, as it disables itself first; leaving offline mode re-enables the System
// controls before anything is asked.
void DocumentSession::askUploadOrKeep() {
  askTimer_.setEnabled(false);
  if (!offline_) return;
  offline_ = false;
  awaitingChoice_ = false;
  setSystemValuesEnabled(true);
  // A locked panel takes no upload: the processor's values stay, and the
  // person is told why rather than asked.
  if (online() && file_.isOpen() && allowed(presets::RefusedUpload(controls_.AccessRightsNow()))) {
    const std::string question = t::Fill(t::UploadQuestion.in(language()), file_.fileName());
    if (form_.dialogs().ask(std::string(t::SystemConfirm.in(language())), question)) {
      params::ParameterModel& model = controls_.model();
      const std::vector<int> addresses = presets::PresetAddresses();
      // Values go back by position in PresetAddresses, the order captureDocument used, and the
      // upload then sends the store.
      for (std::size_t i = 0; i < addresses.size() && i < documentValues_.size(); ++i)
        model.setStore(params::GroupOf(addresses[i]), params::SlotOf(addresses[i]), documentValues_[i]);
      link.startUpload();
    }
  }
  // Whether uploaded or kept, the captured values are dropped, and with offline_ false later edits
  // are no longer captured.
  documentValues_.clear();
  showState();
}

}  // namespace app
