// The window keeps its own rules, on the real Qt window, offscreen, against the
// in-process simulator on virtual time: a locked panel sends nothing through
// the title strip either, each page's band panel edits that page's group, the
// wheel changes only the field a person clicked, the System values of a file
// open without a processor stay disabled, and the EQ summary label covers no
// marker. The tests check the frames the simulator receives.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "connected_window.h"
#include "params/value_tables.h"
#include "platform/document_keys.h"
#include "platform/qt_dialogs.h"
#include "presets/preset_file.h"
#include "presets/system_texts.h"
#include "support/temp_folder.h"

namespace {

constexpr int Music = params::GroupMusic;

// The window's fixture with the simulator's writes and a person's wheel.
class WindowRulesTest : public test_support::ConnectedWindowTest {
 protected:
  void SetUp() override {
    ConnectedWindowTest::SetUp();
    platform::InstallDocumentKeys(window, app.form);
    takeWrites();
  }

  // One wheel notch over a widget, delivered to the widget under the pointer as Qt does.
  void wheel(QWidget* w, int delta) {
    const QPoint pos = at(w, w->rect().center());
    QWidget* under = window.childAt(pos);
    ASSERT_EQ(under, w) << w->objectName().toStdString();
    QWheelEvent event(w->rect().center(), w->mapToGlobal(w->rect().center()), {}, {0, delta}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &event);
  }
  void settle() {
    app.clock.advance(2000);
    QApplication::processEvents();
  }
  // What the simulator received since the last call, once the queue drained:
  // single writes (the sender's resend of its last one counted once) and block writes.
  std::vector<std::string> takeWrites() {
    settle();
    std::vector<std::string> writes;
    for (const auto& w : app.simLog)
      if ((w.rfind("write ", 0) == 0 || w.rfind("block write", 0) == 0) && (writes.empty() || writes.back() != w))
        writes.push_back(w);
    app.simLog.clear();
    return writes;
  }
  void typeInto(const char* name, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(widget(name));
    ASSERT_TRUE(edit) << name;
    click(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
  }
  void page(const char* button) {
    click(widget(button));
    settle();
  }
  const std::string& lastMessage() const { return app.dialogs.lastText(); }
};

// An administrator edits, then steps down to the user role with a lock code
// set: the panel locks at once, and the title strip sends nothing more.
class LockedPanelTest : public WindowRulesTest {
 protected:
  void SetUp() override {
    app.processor.setParam(0, 33, 1);     // administrator
    app.processor.setParam(0, 37, 4321);  // lock code
    WindowRulesTest::SetUp();
  }
};

TEST_F(LockedPanelTest, CompareUndoAndOpenSendNothingWhileThePanelIsLocked) {
  const std::string locked(presets::LockedPanelText().chinese);
  page("FormTabBtn1");  // Music
  typeInto("MusGainEdit1", "-5");
  ASSERT_FALSE(takeWrites().empty());

  // A preset file whose Music values differ from the processor's.
  test_support::TempFolder folder("zorvi-rules");
  params::ParameterModel other = app.model;
  other.setStore(Music, 25, app.model.store(Music, 25) == 204 ? 150 : 204);
  const std::string file = (folder.path() / "other.Nddt").string();
  std::ofstream(file, std::ios::binary) << presets::EncodePresetFile(other);

  page("FormTabBtn8");  // System: the role needs the system password
  takeWrites();         // the Music edit applied its text on leaving
  typeInto("SysPassEdit", "123456");
  click(widget("UserAdminBtn"));
  click(widget("UserRadioButton"));
  ASSERT_EQ(takeWrites(), std::vector<std::string>{"write 0:33 = 0"});
  ASSERT_EQ(app.screen.controls.PanelLockState, 0);

  click(widget("UndoBtn"));
  EXPECT_TRUE(takeWrites().empty()) << "Ctrl+Z sent the Music value back into a locked processor";
  EXPECT_EQ(lastMessage(), locked);

  // Refused before a file is even chosen; a file named on the command line too.
  app.dialogs.files.push_back(file);
  app.dialogs.rowAnswers.push_back(std::vector<std::size_t>{0});
  click(widget("CompareFileBtn"));
  EXPECT_TRUE(takeWrites().empty()) << "the compare took the file's values";
  EXPECT_TRUE(app.dialogs.rowChoices.empty()) << "the list shows the values the lock hides";
  EXPECT_EQ(lastMessage(), locked);
  EXPECT_FALSE(app.controller.document.compareWith(file));
  EXPECT_TRUE(app.dialogs.rowChoices.empty());

  click(widget("OpenFileBtn"));
  EXPECT_EQ(lastMessage(), locked);
  EXPECT_FALSE(app.controller.document.openFile(file));
  EXPECT_TRUE(takeWrites().empty()) << "Open uploaded the file into a locked processor";
  EXPECT_EQ(lastMessage(), locked);
  EXPECT_FALSE(app.controller.document.documentOpen());
  app.dialogs.files.clear();
  app.dialogs.rowAnswers.clear();

  // The lock code opens the panel, and the compare takes its row again.
  typeInto("PanelPassEdit", "4321");
  click(widget("RzButton8"));
  app.dialogs.files.push_back(file);
  app.dialogs.rowAnswers.push_back(std::vector<std::size_t>{0});
  click(widget("CompareFileBtn"));
  const auto writes = takeWrites();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], "write 3:25 = " + std::to_string(other.store(Music, 25)));
}

TEST_F(WindowRulesTest, EachPagesBandPanelEditsThatPagesOwnGroup) {
  auto& gainBar = app.form.get<toolkit::TrackBar>("ComEQGainBar");
  page("FormTabBtn2");  // Mic
  click(widget("MicFreEdit11"));
  ASSERT_EQ(gainBar.tag(), params::EqAddress(params::GroupMic1, 10, params::EqGainField));
  page("FormTabBtn1");  // Music: band 1 was focused there at start
  EXPECT_EQ(gainBar.tag(), params::EqAddress(Music, 0, params::EqGainField));
  EXPECT_EQ(app.form.get<toolkit::Label>("COMEQlabel").caption(), "1");
  EXPECT_EQ(app.screen.controls.FocusedBand[Music], 0) << "the Mic edit's exit noted its band under Music";
  takeWrites();  // the Mic edit applied its text on leaving

  auto* bar = qobject_cast<QSlider*>(widget("ComEQGainBar"));
  bar->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(bar, Qt::Key_Up);
  const auto writes = takeWrites();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].rfind("write 3:" + std::to_string(params::EqSlot(Music, 0, params::EqGainField)) + " = ", 0), 0u)
      << writes[0];

  // Effect and back: the Music panel holds Music's band, not the echo's.
  page("FormTabBtn3");
  page("FormTabBtn1");
  EXPECT_EQ(gainBar.tag(), params::EqAddress(Music, 0, params::EqGainField));
}

TEST_F(WindowRulesTest, TheWheelChangesOnlyABoxOrBarThatHasTheFocus) {
  page("FormTabBtn1");
  auto* type = qobject_cast<QComboBox*>(widget("MusModeBox1"));
  auto* lowPass = qobject_cast<QSlider*>(widget("MusLPFreBar"));
  const int typeBefore = type->currentIndex(), lowPassBefore = lowPass->value();
  wheel(type, -120);
  wheel(lowPass, 120);
  EXPECT_TRUE(takeWrites().empty()) << "the pointer merely rested on them";
  EXPECT_EQ(type->currentIndex(), typeBefore);
  EXPECT_EQ(lowPass->value(), lowPassBefore);

  // Focused (a click or Tab): one step a notch, written as a person's choice.
  lowPass->setFocus(Qt::MouseFocusReason);
  wheel(lowPass, -120);
  EXPECT_EQ(takeWrites(), std::vector<std::string>{"write 3:12 = " + std::to_string(lowPassBefore - 1)});
  type->setFocus(Qt::TabFocusReason);
  wheel(type, -120);
  EXPECT_EQ(takeWrites(), std::vector<std::string>{"write 3:14 = " + std::to_string(typeBefore + 1)});

  page("FormTabBtn8");  // System: the sensitivity box writes 0:27
  wheel(widget("SysMicSenstivityBox"), -120);
  EXPECT_TRUE(takeWrites().empty());
}

TEST_F(WindowRulesTest, TheSummaryLabelCoversNoMarkerNearTheTopOfTheScale) {
  page("FormTabBtn1");
  const int frequency = 361;  // the table's top, beside the low-pass filter's start-up place
  ASSERT_EQ(params::FreqText(frequency), "20600.0");
  app.form.get<toolkit::ComboBox>("MusModeBox3").userSelect(0);  // peaking
  app.screen.controls.ApplyValue(app.form.get<toolkit::Edit>("MusFreEdit3"), app::StepNone, app::EditMode, frequency);
  app.screen.controls.ApplyValue(app.form.get<toolkit::Edit>("MusQEdit3"), app::StepNone, app::EditMode, 68);
  settle();
  QWidget* label = widget("EQlabel");
  ASSERT_TRUE(label->isVisible());
  ASSERT_EQ(label->geometry().center().x() > label->parentWidget()->width() / 2, true) << "band 3's label";
  for (const char* name : {"LPF", "HPF", "EP1", "EP2", "EP3", "EP4", "EP5", "EP6", "EP7"}) {
    QWidget* marker = widget(name);
    if (!marker->isVisible() || std::string(name) == "EP3") continue;
    EXPECT_FALSE(label->geometry().intersects(marker->geometry())) << name;
  }
}

// Without a processor, the System page's values of an open file stay disabled:
// preset files do not hold them, so a change would silently be lost.
TEST(OfflineWindowTest, TheSignalModeRowFreesNoSystemValueOfAnOpenFile) {
  test_support::AppHarness app({"ttyS0"}, "");
  platform::MainWindow window{app.form};
  app.start();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test_support::TempFolder folder("zorvi-rules");
  const std::string file = (folder.path() / "offline.Nddt").string();
  std::ofstream(file, std::ios::binary) << presets::EncodePresetFile(app.model);
  ASSERT_TRUE(app.controller.document.openFile(file));
  app.form.get<toolkit::PictureButton>("FormTabBtn8").userClick();  // System
  QApplication::processEvents();
  QWidget* input = window.view().widgetOf("SysMusicInputBox");
  ASSERT_TRUE(input);
  EXPECT_FALSE(input->isEnabled());
  for (const char* mode : {"ModeChoiceBtn1", "ModeChoiceBtn2", "ModeChoiceBtn1"}) {
    QWidget* button = window.view().widgetOf(mode);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
    QApplication::processEvents();
    EXPECT_FALSE(button->isEnabled()) << mode;
    EXPECT_FALSE(input->isEnabled()) << "after " << mode;
  }
}

// Qt's own file dialog speaks the window's language: "查看：" and "文件名：" in
// Chinese, "Look in:" and "File name:" in English.
TEST(FileDialogTest, TheTextsFollowTheWindowsLanguage) {
  int language = 1;
  platform::QtDialogs dialogs;
  dialogs.setLanguageSource([&language] { return language; });
  test_support::TempFolder folder("zorvi-rules");
  const auto labelsShown = [&] {
    std::vector<std::string> texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      for (const char* name : {"lookInLabel", "fileNameLabel"})
        if (auto* label = dialog->findChild<QLabel*>(name)) texts.push_back(label->text().toStdString());
      dialog->reject();
    });
    poll.start(10);
    EXPECT_FALSE(dialogs.chooseFile(toolkit::FileChoice::Open, "Open", folder.path().string(), "*.Nddt"));
    return texts;
  };
  const std::vector<std::string> chinese = labelsShown();
  ASSERT_EQ(chinese.size(), 2u);
  EXPECT_EQ(chinese[0].find("Look in"), std::string::npos) << chinese[0];
  EXPECT_EQ(chinese[1].find("File name"), std::string::npos) << chinese[1];
  language = 0;
  EXPECT_EQ(labelsShown(), (std::vector<std::string>{"Look in:", "File &name:"}));
}

}  // namespace
