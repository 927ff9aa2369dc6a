/*
 * Drives the main window's life cycle. The constructor builds the chrome and points the 10 ms
 * Timer1 at the EQ poll. FormCreate and FormShow run the start-up steps in a fixed order, and
 * closing and the link button hand off to the window's services. Each step checks its
 * MainFormServices function and is skipped when that function is not set.
 */
#include "app/main_form.h"

namespace app {

MainForm::MainForm(params::ParameterModel& model, toolkit::Dialogs& dialogs, toolkit::Scheduler& scheduler)
    : toolkit::Form("Form1"), Timer1(scheduler, 10), model_(model), dialogs_(dialogs), scheduler_(scheduler) {
  setCaption("Form1");
  BuildChrome();
  Timer1.OnTimer = [this] { Timer1Timer(); };
}

void MainForm::FormCreate() {
  savedWidth = ClientWidth + 2;
  savedHeight = ClientHeight + 2;
  // Markers and their tags, the graph's surfaces: made with the chrome.
  if (services.layoutEqGraph) services.layoutEqGraph();
  if (services.buildRegistry) services.buildRegistry();
  model_.ResetEq(params::AllGroups);
  if (services.selectFirstPage) services.selectFirstPage();
}

void MainForm::FormShow(const std::string& executableFolder) {
  if (services.listSerialPorts) services.listSerialPorts();
  // The timer starts only at first show, so the EQ poll never runs before FormCreate has laid out
  // the graph.
  Timer1.setEnabled(true);
  folders = ResolveProgramFolders(executableFolder);
  EnsureProgramFolders(folders);
  if (services.fillPresetList) services.fillPresetList();
  if (services.checkSettings) services.checkSettings();
  MainWindowShown = true;
}

bool MainForm::FormCloseQuery() {
  // Unsaved changes of an open preset file: the person may keep the window open.
  if (services.mayClose && !services.mayClose()) return false;
  if (services.linkOnline && services.linkOnline() && services.sendClosingNotice) services.sendClosingNotice();
  return true;
}

void MainForm::LinkBtnClick() {
  if (services.connect) services.connect();
}

void MainForm::Timer1Timer() {
  if (services.eqPoll) services.eqPoll();
}

}  // namespace app
