// Working with preset files in the window, with or without the processor: the
// open file (Open, Save, Save As, its name and unsaved state in the title and
// the status), the edit history (Undo, Redo), and the compare with a file.
// The buttons sit in the title strip; the platform adds the keys (Ctrl+O,
// Ctrl+S, Ctrl+Shift+S, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z).
//
// Without a processor the store holds the open file's values and every page
// edits them; nothing is sent. When a processor connects, its download
// replaces them and the person chooses: upload the file's values to it, or
// keep the processor's settings with the file still open for saving.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/binding/refresh.h"
#include "app/document/compare.h"
#include "app/document/edit_history.h"
#include "app/document/parameter_texts.h"
#include "app/main_form.h"
#include "presets/open_preset.h"
#include "presets/preset_file_system.h"
#include "toolkit/timer.h"

namespace app {

// What the session asks of the device link; unset means no link.
struct DocumentLink {
  std::function<bool()> online;       // connected and idle: edits are sent
  std::function<bool()> busy;         // a connect, transfer or mode operation is under way
  std::function<void()> startUpload;  // link event 6: the whole store to the processor
};

class DocumentSession {
 public:
  DocumentSession(MainForm& form, ParameterControls& controls, std::span<const Binding> bindings);
  ~DocumentSession();
  DocumentSession(const DocumentSession&) = delete;
  DocumentSession& operator=(const DocumentSession&) = delete;

  void setFileSystem(presets::PresetFileSystem* files) { files_ = files ? files : &disk_; }
  DocumentLink link;

  // The buttons' actions.
  void OpenClicked();
  void SaveClicked();
  void SaveAsClicked();
  void UndoClicked();
  void RedoClicked();
  void CompareClicked();

  // Opens a file (the command line's FILE, the Open button's choice); false
  // when it was refused (with the reader's message) or the person kept the
  // unsaved changes of the file open now.
  bool openFile(const std::filesystem::path& path);
  // The compare list against a file; false when the file was refused.
  bool compareWith(const std::filesystem::path& path);
  // What compareWith shows: nothing when the file is refused (with the reader's message).
  struct Comparison {
    std::vector<Difference> differences;
    toolkit::RowChoice choice;
  };
  std::optional<Comparison> compareList(const std::filesystem::path& path);
  // Asks about unsaved changes: true when they were saved or may be dropped.
  bool mayDropChanges();

  // Every full refresh from the processor (a download, the reload after a mode
  // load, the end of an upload) starts a new history; the first after a file
  // was opened without a processor asks which settings to keep.
  void onNewValuesFromProcessor();

  bool documentOpen() const { return file_.isOpen(); }
  // The open file's values are the ones in force (no processor holds them).
  bool offlineDocument() const { return offline_; }
  bool modified() const { return file_.modified(controls_.model()); }
  const presets::OpenPreset& file() const { return file_; }
  EditHistory& history() { return history_; }
  const ParameterTexts& texts() const { return texts_; }

  // The status and title in the current language (after a language switch too).
  void showState();

 private:
  int language() const { return form_.LanguageIndex; }
  bool online() const { return link.online && link.online(); }
  bool busy() const { return link.busy && link.busy(); }
  void message(const presets::BilingualText& text);
  void message(const std::string& text);
  void BuildButtons();
  void onUserAction(toolkit::Control& control, toolkit::UserAction action);
  // Whether a replayed or compared value may be written now: the access rule
  // first (its refusal is kept in refused_ for the message), then what the
  // person could not change by hand now.
  bool mayWrite(int address);
  // Tells the access rule's refusal; false when it refused.
  bool allowed(presets::AccessRefusal refusal);
  void showValues();
  // The System page's values, which preset files do not hold, are shown
  // disabled while the open file's values are in force.
  void setSystemValuesEnabled(bool enabled);
  void captureDocument();
  void askUploadOrKeep();
  std::string startFolder() const;

  MainForm& form_;
  ParameterControls& controls_;
  EditHistory history_;
  ParameterTexts texts_;
  presets::OpenPreset file_;
  presets::DiskFileSystem disk_;
  presets::PresetFileSystem* files_ = &disk_;
  bool offline_ = false;
  presets::AccessRefusal refused_ = presets::AccessRefusal::None;  // the rule's last refusal in mayWrite
  bool awaitingChoice_ = false;  // a processor's values came in; the person has not chosen yet
  std::vector<int> documentValues_;  // the file's values being edited, per PresetAddresses(), while offline_
  std::vector<toolkit::Control*> systemDisabled_;  // what setSystemValuesEnabled(false) disabled
  toolkit::Timer askTimer_;           // asks after the download has ended (the link is Online then)
  toolkit::Button *undoButton_ = nullptr, *redoButton_ = nullptr, *saveButton_ = nullptr;
  toolkit::Label* fileLabel_ = nullptr;
};

}  // namespace app
