// Roles, the system password and its change, the lock code and the Factory
// code, against the simulator (password 123456, role and lock as each test sets).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "presets/settings.h"
#include "access_fixture.h"

namespace {

using test_support::SystemPageTest;
using Access = SystemPageTest;

// These are the four group boxes that a locked panel disables and a correct lock code enables
// again.
constexpr const char* LockGroups[] = {"LockGorpBox1", "LockGorpBox2", "LockGorpBox3", "LockGorpBox4"};

TEST_F(Access, PasswordChangeReachesTheProcessorAndIsConfirmed) {
  ASSERT_TRUE(connect());
  auto& fresh = get<toolkit::Edit>("NewSysPassLabel1");
  auto& again = get<toolkit::Edit>("NewSysPassLabel2");
  // The key filter drops the x, leaving 123456, the simulator's password, which opens the first
  // new edit. The repeat edit stays closed until the new one holds six characters.
  type("SysPanelLabel1", "12345x6");  // the filter drops the letter
  EXPECT_TRUE(fresh.enabled());
  EXPECT_FALSE(again.enabled());
  type("NewSysPassLabel1", "054321");
  EXPECT_TRUE(again.enabled());
  // The matching repeat sends at once, before any time passes: the text waits in pendingPassword
  // while all three edits are closed and emptied.
  type("NewSysPassLabel2", "054321");

  EXPECT_EQ(app.bridge.pendingPassword, "054321");
  EXPECT_FALSE(fresh.enabled());
  EXPECT_FALSE(again.enabled());
  for (const char* name : {"SysPanelLabel1", "NewSysPassLabel1", "NewSysPassLabel2"})
    EXPECT_EQ(get<toolkit::Edit>(name).text(), "") << name;

  // 300 ms lets the link deliver the change, and the simulator logs it masked.
  app.clock.advance(300);
  EXPECT_EQ(app.simLines("password change"), std::vector<std::string>{"password change ******"});
  // The processor holds a number, so the leading zero is lost, while the SystemPassword control
  // keeps the six-character text.
  EXPECT_EQ(app.processor.password(), 54321);
  EXPECT_EQ(app.dialogs.lastText(), "更改成功!");
  EXPECT_EQ(app.screen.controls.SystemPassword, "054321");
  // The stored copy splits 0543 and 21, as FormatSystemPassword does: four upper digits and two
  // lower.
  EXPECT_EQ(app.model.image(0, 35), 543);
  EXPECT_EQ(app.model.image(0, 36), 21);
  // The pending text is cleared once the processor confirms the change.
  EXPECT_EQ(app.bridge.pendingPassword, "");

  // The new password is in no control, log or memo.
  for (const auto& control : app.form.controls()) {
    // Hints and captions of every control are searched for the six-character form.
    EXPECT_EQ(control->hint().find("054321"), std::string::npos) << control->name();
    EXPECT_EQ(control->caption().find("054321"), std::string::npos) << control->name();
  }
  for (const auto& line : get<toolkit::Memo>("Memo2").lines()) EXPECT_EQ(line.find("054321"), std::string::npos);
  for (const auto& line : app.link.history().lines()) EXPECT_EQ(line.find("054321"), std::string::npos);
  // The simulator only ever sees the number, so its log is searched for 54321 instead.
  for (const auto& line : app.simLog) EXPECT_EQ(line.find("54321"), std::string::npos);
  EXPECT_TRUE(app.online());
}

TEST_F(Access, MismatchingNewPasswordsSendNothing) {
  ASSERT_TRUE(connect());
  type("SysPanelLabel1", "123456");
  type("NewSysPassLabel1", "654321");
  type("NewSysPassLabel2", "654320");
  // A mismatch shows a single box captioned information, with the same text as a wrong password,
  // and closes the new edit again.
  ASSERT_EQ(shownCount(), 1u);
  EXPECT_EQ(app.dialogs.shown.back().caption, "information");
  EXPECT_EQ(app.dialogs.lastText(), "密码错误!");
  EXPECT_FALSE(get<toolkit::Edit>("NewSysPassLabel1").enabled());
  // Nothing was queued, so after the link's time the processor still has 123456.
  app.clock.advance(300);
  EXPECT_TRUE(app.simLines("password change").empty());
  EXPECT_EQ(app.processor.password(), 123456);
}

TEST_F(Access, AWrongOldPasswordLeavesTheNewEditsDisabled) {
  ASSERT_TRUE(connect());
  type("SysPanelLabel1", "123457");
  EXPECT_FALSE(get<toolkit::Edit>("NewSysPassLabel1").enabled());
  // A wrong old password is silent: no box is shown at all.
  EXPECT_EQ(shownCount(), 0u);
}

// The system password check: what it shows and whether it frees the role buttons.
struct PasswordCase {
  const char* typed;
  bool connected;
  // Selects Enter in SysPassEdit instead of clicking UserAdminBtn.
  bool viaEnter;
  // Whether the role group ends up enabled; when false, the group must keep the state it had
  // before.
  bool frees;
  bool wrong;  // "密码错误!" shown
};

class PasswordCheck : public SystemPageTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordCheck, FreesTheRoleButtonsOnlyForTheRightPasswordOnline) {
  const PasswordCase& c = GetParam();
  if (c.connected) {
    ASSERT_TRUE(connect());
  } else {
    // Offline, the stored copy is set by hand to the halves of 123456, so the right password is
    // checked against a known value but with no link.
    show();
    app.model.setImage(0, 35, 1234);
    app.model.setImage(0, 36, 56);
  }
  auto& group = get<toolkit::GroupBox>("SysUserMangerGrop");
  const bool before = group.enabled();
  if (c.connected) {
    ASSERT_FALSE(before) << "the processor reports the user role";
  }
  type("SysPassEdit", c.typed);
  if (c.viaEnter)
    get<toolkit::Edit>("SysPassEdit").userKeyPress('\r');
  else
    click("UserAdminBtn");
  EXPECT_EQ(group.enabled(), c.frees ? true : before);
  // A wrong password empties the edit and puts the focus back in it, under a Confirm box.
  if (c.wrong) {
    ASSERT_EQ(shownCount(), 1u);
    EXPECT_EQ(app.dialogs.lastText(), "密码错误!");
    EXPECT_EQ(app.dialogs.shown.back().caption, "Confirm");
    EXPECT_TRUE(get<toolkit::Edit>("SysPassEdit").focused());
    EXPECT_EQ(get<toolkit::Edit>("SysPassEdit").text(), "");
  } else {
    EXPECT_EQ(shownCount(), 0u);
  }
}

// Five digits count as wrong even via Enter. Offline, even the right password neither frees the
// buttons nor shows a box.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordCheck,
                         ::testing::Values(PasswordCase{"123456", true, false, true, false},
                                           PasswordCase{"123456", true, true, true, false},
                                           PasswordCase{"12345", true, true, false, true},
                                           PasswordCase{"654321", true, false, false, true},
                                           PasswordCase{"123456", false, false, false, false}));

TEST_F(Access, ChoosingTheAdministratorWritesTheRoleAndNeedsThePasswordAgain) {
  ASSERT_TRUE(connect());
  type("SysPassEdit", "123456");
  // The right password first frees the role buttons; choosing a role closes them again, so another
  // change needs the password once more.
  click("UserAdminBtn");
  click("AdminRadioButton");
  EXPECT_EQ(app.form.caption(), "Zorvi5.1 Audio Effect Controller 0.4.0 [管理员]");
  EXPECT_TRUE(get<toolkit::RadioButton>("AdminRadioButton").checked());
  EXPECT_FALSE(get<toolkit::RadioButton>("UserRadioButton").checked());
  EXPECT_TRUE(get<toolkit::GroupBox>("PassWordGroupBox").enabled());
  EXPECT_FALSE(get<toolkit::GroupBox>("SysUserMangerGrop").enabled());
  // PanelLockState is 1 with the administrator here; 0 and 2 appear below for the locked and the
  // unlocked user.
  EXPECT_EQ(app.screen.controls.PanelLockState, 1);
  app.clock.advance(300);
  // The role write reaches the processor only after the link's 300 ms.
  EXPECT_EQ(app.processor.role(), 1);
}

TEST_F(Access, ChoosingTheUserWithALockCodeLocksThePcAtOnce) {
  app.processor.setParam(0, 33, 1);
  app.processor.setParam(0, 37, 4321);
  ASSERT_TRUE(connect());
  get<toolkit::ComboBox>("RzComboBox80").userSelect(0);
  // With a lock code on the processor, choosing the user locks at once, without waiting for the
  // processor: the page button is refused before any time passes.
  click("UserRadioButton");
  EXPECT_EQ(app.form.caption(), "Zorvi5.1 Audio Effect Controller 0.4.0 [User]");
  EXPECT_FALSE(get<toolkit::GroupBox>("PassWordGroupBox").enabled());
  EXPECT_EQ(app.screen.controls.PanelLockState, 0);
  click("FormTabBtn1");
  EXPECT_EQ(app.dialogs.lastText(), "Please enter the correct password to unlock!");
  app.clock.advance(300);
  EXPECT_EQ(app.processor.role(), 0);
}

TEST_F(Access, LockedStartOpensOnTheLockCodeAndTheUnlockSurvivesALaterDownload) {
  app.processor.setParam(0, 37, 4321);
  ASSERT_TRUE(connect());
  // Connecting to a processor with a lock code starts locked on page 7, with PanelPassEdit focused
  // and the lock groups disabled.
  EXPECT_EQ(app.form.pageControl().activePage(), 7);
  EXPECT_TRUE(get<toolkit::Edit>("PanelPassEdit").focused());
  for (const char* name : LockGroups) EXPECT_FALSE(get<toolkit::GroupBox>(name).enabled()) << name;

  click("FormTabBtn1");
  EXPECT_EQ(app.dialogs.lastText(), "请输入正确的解锁密码!");
  EXPECT_EQ(app.form.pageControl().activePage(), 7);

  // A wrong lock code shows nothing, so the count stays at the one refusal box.
  type("PanelPassEdit", "1234");  // a wrong code: nothing at all
  click("RzButton8");
  EXPECT_EQ(shownCount(), 1u);
  EXPECT_EQ(app.screen.controls.PanelLockState, 0);

  type("PanelPassEdit", "4321");
  click("RzButton8");
  EXPECT_EQ(app.dialogs.lastText(), "解锁正确!");
  EXPECT_EQ(app.screen.controls.PanelLockState, 2);
  for (const char* name : LockGroups) EXPECT_TRUE(get<toolkit::GroupBox>(name).enabled()) << name;
  click("FormTabBtn1");
  // Once unlocked, the page button goes to page 0.
  EXPECT_EQ(app.form.pageControl().activePage(), 0);

  const std::size_t shown = shownCount();
  click("LinkBtn");
  // LinkBtn links again and downloads. The wait ends when the simulator has logged the end of a
  // second download, this one after connect's, within 20000 ms.
  ASSERT_TRUE(app.runUntil([&] { return app.online() && app.simLines("end of download").size() == 2; }, 20000));
  EXPECT_EQ(app.screen.controls.PanelLockState, 2);
  for (const char* name : LockGroups) EXPECT_TRUE(get<toolkit::GroupBox>(name).enabled()) << name;
  EXPECT_EQ(app.form.pageControl().activePage(), 0);
  // A later download leaves the unlock in place, with no new box and no page change.
  EXPECT_EQ(shownCount(), shown);
}

TEST_F(Access, ZerosAsAdministratorClearTheLockCode) {
  app.processor.setParam(0, 33, 1);
  app.processor.setParam(0, 37, 4321);
  ASSERT_TRUE(connect());
  EXPECT_EQ(app.screen.controls.PanelLockState, 1);
  // As administrator, 0000 writes a lock code of 0 and shows no box.
  type("PanelPassEdit", "0000");
  click("RzButton8");
  app.clock.advance(300);
  EXPECT_EQ(app.processor.lockCode(), 0);
  EXPECT_EQ(shownCount(), 0u);
}

TEST_F(Access, LockCodeThatIsNotANumberSaysSoAndSendsNothing) {
  app.processor.setParam(0, 33, 1);
  ASSERT_TRUE(connect());
  // userType puts the whole text in at once, so the letter reaches the check instead of being
  // dropped by the key filter that the type helper goes through.
  get<toolkit::Edit>("PanelPassEdit").userType("12a4");
  click("RzButton8");
  EXPECT_EQ(app.dialogs.lastText(), "输入的不是有效的数字!");
  app.clock.advance(300);
  EXPECT_EQ(app.processor.lockCode(), 0);
}

// The Factory code comes from the settings file; it works in every link state
// and changes nothing but the active page.
struct FactoryCase {
  const char* settings;  // nullptr: no settings file
  const char* typed;
  bool opens;
};

class FactoryCode : public SystemPageTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(FactoryCode, OpensTheFactoryPageOnlyForTheConfiguredCode) {
  const FactoryCase& c = GetParam();
  // The file is written before show(), so start-up already sees it.
  if (c.settings) std::ofstream(app.screen.system.settingsPath) << c.settings;
  show();
  // Opening the Factory page must change only the active page, not the page code.
  const int pageCode = app.screen.pages.CurrentPageCode;
  get<toolkit::Edit>("PanelPassEdit").userType(c.typed);
  click("RzButton8");
  // A code that does not match keeps page 0 silently, and the edit is emptied either way.
  EXPECT_EQ(app.form.pageControl().activePage(), c.opens ? 8 : 0);
  EXPECT_EQ(app.screen.pages.CurrentPageCode, pageCode);
  EXPECT_EQ(get<toolkit::Edit>("PanelPassEdit").text(), "");
  EXPECT_EQ(shownCount(), 0u);
}

// A FactoryCode that is present but bad never falls back to the built-in code.
INSTANTIATE_TEST_SUITE_P(Cases, FactoryCode,
                         ::testing::Values(FactoryCase{"FactoryCode=770411\n", "770411", true},
                                           FactoryCase{"FactoryCode=770411\n", "315097", false},
                                           FactoryCase{"FactoryCode=770411\n", "770412", false},
                                           FactoryCase{"FactoryCode=42\n", "42", true},
                                           FactoryCase{"FactoryCode=1234567\n", "315097", false},
                                           FactoryCase{"FactoryCode=1234567\n", "123456", false},
                                           FactoryCase{"FactoryCode=\n", "315097", false},
                                           FactoryCase{"FactoryCode=ab12\n", "315097", false},
                                           FactoryCase{nullptr, "315097", true},
                                           FactoryCase{"# no code here\n", "315097", true}));

TEST_F(Access, BadFactoryCodeIsReportedAtStartUpAndThePageOpensOnceItIsFixed) {
  // Eight digits are too long, so the start-up report names the file and line but never the value.
  std::ofstream(app.screen.system.settingsPath) << "FactoryCode=31509777\n";
  ::testing::internal::CaptureStderr();
  show();
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string expected =
      app.screen.system.settingsPath.string() + ": line 1: FactoryCode must be 1 to 6 digits";
  EXPECT_NE(err.find(expected), std::string::npos) << err;
  const auto& history = app.link.history().lines();
  // rfind from position 0 tests whether a history line starts with the report.
  EXPECT_TRUE(std::any_of(history.begin(), history.end(), [&](const std::string& l) { return l.rfind(expected, 0) == 0; }));
  for (const auto& line : history) EXPECT_EQ(line.find("31509777"), std::string::npos) << "never the value";
  EXPECT_EQ(err.find("31509777"), std::string::npos);

  // The bad entry disables the Factory code entirely; the built-in code does not stand in.
  get<toolkit::Edit>("PanelPassEdit").userType("315097");
  click("RzButton8");
  EXPECT_EQ(app.form.pageControl().activePage(), 0) << "no fall-back to the built-in code";

  // Rewriting the file without a restart is enough, so the code is read again when it is checked.
  std::ofstream(app.screen.system.settingsPath) << "FactoryCode=315097\n";
  get<toolkit::Edit>("PanelPassEdit").userType("315097");
  click("RzButton8");
  EXPECT_EQ(app.form.pageControl().activePage(), 8);
}

TEST_F(Access, GoodSettingsReportNothingAtStartUp) {
  std::ofstream(app.screen.system.settingsPath) << "FactoryCode=770411\n";
  ::testing::internal::CaptureStderr();
  // Only lines added by this start-up are searched.
  const std::size_t before = app.link.history().lines().size();
  show();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  for (std::size_t i = before; i < app.link.history().lines().size(); ++i)
    EXPECT_EQ(app.link.history().lines()[i].find("FactoryCode"), std::string::npos);
}

// The Factory page shows Memo2 and every parameter: a locked panel keeps it
// closed and answers as its page buttons do.
TEST_F(Access, FactoryCodeIsRefusedWhileThePanelIsLocked) {
  app.processor.setParam(0, 37, 4321);
  ASSERT_TRUE(connect());
  ASSERT_EQ(app.screen.controls.PanelLockState, 0);
  // While locked, the Factory code answers like the page buttons: a Confirm box with the unlock
  // text, the edit emptied and page 7 kept.
  type("PanelPassEdit", "315097");
  click("RzButton8");
  EXPECT_EQ(app.form.pageControl().activePage(), 7);
  EXPECT_EQ(app.dialogs.lastText(), "请输入正确的解锁密码!");
  EXPECT_EQ(app.dialogs.shown.back().caption, "Confirm");
  EXPECT_EQ(get<toolkit::Edit>("PanelPassEdit").text(), "");

  // LanguageIndex 0 switches the same refusal to English.
  app.form.LanguageIndex = 0;
  type("PanelPassEdit", "315097");
  click("RzButton8");
  EXPECT_EQ(app.dialogs.lastText(), "Please enter the correct password to unlock!");

  // The lock code unlocks to state 2, after which the Factory code opens page 8.
  type("PanelPassEdit", "4321");
  click("RzButton8");
  ASSERT_EQ(app.screen.controls.PanelLockState, 2);
  type("PanelPassEdit", "315097");
  click("RzButton8");
  EXPECT_EQ(app.form.pageControl().activePage(), 8) << "unlocked, the Factory code works again";
}

// Without a link no role can be chosen, and the buttons show it.
struct OfflineRoleCase {
  const char* label;
  bool adminBefore, userBefore;
  // The radio button to click, given by its control name.
  const char* clicked;
};

class OfflineRoleClick : public SystemPageTest, public ::testing::WithParamInterface<OfflineRoleCase> {};

TEST_P(OfflineRoleClick, ChangesNothingOnScreen) {
  const OfflineRoleCase& c = GetParam();
  show();
  auto& admin = get<toolkit::RadioButton>("AdminRadioButton");
  auto& user = get<toolkit::RadioButton>("UserRadioButton");
  // The checks are set directly, not by click, so each case starts in the state its label names.
  admin.setChecked(c.adminBefore);
  user.setChecked(c.userBefore);
  const std::string caption = app.form.caption();
  click(c.clicked);
  EXPECT_EQ(admin.checked(), c.adminBefore);
  EXPECT_EQ(user.checked(), c.userBefore);
  EXPECT_EQ(app.form.caption(), caption);
  // Offline the role group stays enabled, yet a click changes neither the checks nor the caption.
  EXPECT_TRUE(get<toolkit::GroupBox>("SysUserMangerGrop").enabled());
  EXPECT_EQ(shownCount(), 0u);
}

// Each label becomes the instance's name; AdminThenAdmin clicks the button that is already
// checked.
INSTANTIATE_TEST_SUITE_P(Cases, OfflineRoleClick,
                         ::testing::Values(OfflineRoleCase{"NoneThenAdmin", false, false, "AdminRadioButton"},
                                           OfflineRoleCase{"NoneThenUser", false, false, "UserRadioButton"},
                                           OfflineRoleCase{"UserThenAdmin", false, true, "AdminRadioButton"},
                                           OfflineRoleCase{"AdminThenUser", true, false, "UserRadioButton"},
                                           OfflineRoleCase{"AdminThenAdmin", true, false, "AdminRadioButton"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
