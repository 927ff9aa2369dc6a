// The pure decisions of the access rights.
#include <gtest/gtest.h>

#include "params/groups.h"
#include "presets/access_rules.h"
#include "presets/device_modes.h"

namespace {

using namespace presets;

// The password is held as two numbers: the first gives the upper four digits and the second the
// lower two, each zero-padded. Wider values keep only their low four and two digits, so 21234 and
// 156 give 1234 and 56.
TEST(AccessRules, SystemPasswordAlwaysHasSixDigits) {
  struct Case { int first, second; const char* text; };
  for (const Case& c : {Case{1234, 56, "123456"}, Case{12, 5, "001205"}, Case{0, 0, "000000"},
                        Case{21234, 156, "123456"}, Case{999, 9, "099909"}})
    EXPECT_EQ(FormatSystemPassword(c.first, c.second), c.text) << c.first << " " << c.second;
}

TEST(AccessRules, PasswordKeysAreDigitsBackspaceAndEnter) {
  // Backspace and Enter pass along with the digits, while tab and DEL are refused like letters and
  // signs.
  for (char c : std::string("0123456789\b\r")) EXPECT_TRUE(PasswordKeyAllowed(c)) << int(c);
  for (char c : std::string("aZ -+.\t\x7f")) EXPECT_FALSE(PasswordKeyAllowed(c)) << int(c);
}

TEST(AccessRules, PasswordChangeSteps) {
  using A = PasswordChangeAction;
  struct Case {
    const char *old, *fresh, *again, *system;
    bool online, enableNew, enableRepeat;
    A action;
    int password;
  };
  // The new edit opens only online, and only when the old password equals a non-empty system
  // password. The repeat edit opens once the new text has six characters, letters included
  // (65432a). A step is taken only when the repeat is typed, and Send carries the number, so
  // 054321 becomes 54321.
  const Case cases[] = {
      {"123456", "", "", "123456", true, true, false, A::None, 0},
      {"123456", "65432", "", "123456", true, true, false, A::None, 0},
      {"123456", "654321", "", "123456", true, true, true, A::None, 0},
      {"123456", "054321", "054321", "123456", true, true, true, A::Send, 54321},
      {"123456", "654321", "654320", "123456", true, true, true, A::Mismatch, 0},
      {"123456", "65432a", "65432a", "123456", true, true, true, A::NotANumber, 0},
      {"123456", "654321", "654321", "123456", false, false, false, A::None, 0},  // offline
      {"123450", "654321", "654321", "123456", true, false, false, A::None, 0},  // wrong old password
      {"", "654321", "654321", "", true, false, false, A::None, 0},              // never learned
  };
  for (const Case& c : cases) {
    const auto step = DecidePasswordChange({c.old, c.fresh, c.again, c.system, c.online});
    SCOPED_TRACE(std::string(c.old) + "/" + c.fresh + "/" + c.again);
    EXPECT_EQ(step.enableNew, c.enableNew);
    EXPECT_EQ(step.enableRepeat, c.enableRepeat);
    EXPECT_EQ(step.action, c.action);
    EXPECT_EQ(step.password, c.password);
  }
}

TEST(AccessRules, LockCodeSteps) {
  using A = LockCodeAction;
  struct Case {
    const char* code;
    bool online, admin;
    int lock;
    A action;
    int value;
  };
  // The Factory code opens its page whatever the link or role. Online, the administrator's four
  // digits become the new lock code: 0000 gives 0 and 0815 gives 815. A user needs the link and
  // exactly the current lock code to unlock. A minus sign counts as not a number, just like a
  // letter.
  const Case cases[] = {
      {"315097", false, false, 0, A::OpenFactoryPage, 0},
      {"315097", true, true, 0, A::OpenFactoryPage, 0},
      {"0000", true, true, 4321, A::WriteLockCode, 0},
      {"0815", true, true, 0, A::WriteLockCode, 815},
      {"4321", true, false, 4321, A::Unlock, 4321},
      {"4320", true, false, 4321, A::Nothing, 0},
      {"4321", false, false, 4321, A::Nothing, 0},  // offline
      {"43210", true, false, 4321, A::Nothing, 0},  // wrong length
      {"", true, true, 0, A::Nothing, 0},
      {"12a4", true, false, 4321, A::NotANumber, 0},
      {"-123", true, true, 0, A::NotANumber, 0},
  };
  for (const Case& c : cases) {
    // The Factory code is passed in as 315097. The sixth member, the locked state, is left out and
    // takes its default, so these cases run on an unlocked panel.
    const auto step = DecideLockCode({c.code, "315097", c.online, c.admin, c.lock});
    EXPECT_EQ(step.action, c.action) << c.code;
    EXPECT_EQ(step.value, c.value) << c.code;
  }
  // Even when the configured Factory code is empty too, an empty typed code is not a match.
  EXPECT_EQ(DecideLockCode({"", "", true, false, 0}).action, A::Nothing) << "an empty code never opens the page";
}

// A locked panel keeps the Factory page closed in every link state; a
// four-digit Factory code that is also the lock code still unlocks.
TEST(AccessRules, FactoryCodeAtALockedPanel) {
  using A = LockCodeAction;
  struct Case {
    const char* code;
    const char* factory;
    bool online;
    int lock;
    bool locked;
    A action;
  };
  // A lock code that equals the Factory code is taken as the lock code and unlocks, but only
  // online. The Factory code itself never gets through while the panel is locked.
  const Case cases[] = {
      {"315097", "315097", true, 4321, true, A::RefusedWhileLocked},
      {"315097", "315097", false, 4321, true, A::RefusedWhileLocked},
      {"315097", "315097", true, 4321, false, A::OpenFactoryPage},  // unlocked by the lock code
      {"4321", "4321", true, 4321, true, A::Unlock},
      {"4321", "4321", false, 4321, true, A::RefusedWhileLocked},
      {"1234", "1234", true, 4321, true, A::RefusedWhileLocked},
      {"4321", "315097", true, 4321, true, A::Unlock},  // the lock code itself is unchanged
  };
  for (const Case& c : cases) {
    // The role is the user throughout, so only the lock state and the link decide.
    const auto step = DecideLockCode({c.code, c.factory, c.online, false, c.lock, c.locked});
    EXPECT_EQ(step.action, c.action) << c.code << " online " << c.online << " locked " << c.locked;
  }
}

TEST(AccessRules, RoleChoiceLocksOnlyAUserWithALockCode) {
  // Only the user role with a non-zero lock code locks the panel; the administrator and a user
  // without a code stay open.
  EXPECT_EQ(PanelLockAfterRoleChoice(true, 4321), PanelOpen);
  EXPECT_EQ(PanelLockAfterRoleChoice(false, 0), PanelOpen);
  EXPECT_EQ(PanelLockAfterRoleChoice(false, 4321), PanelLocked);
}

// The one rule every path asks before a write leaves: the window's controls,
// compare, undo and redo, Open's upload, the library and zorvi51-ctl.
TEST(AccessRules, WhatAWriteNeeds) {
  using R = AccessRefusal;
  // Each set names only what it grants; the rest keep their defaults, as user{} shows.
  const AccessRights user{}, locked{.panelLocked = true}, admin{.administrator = true},
      factory{.factoryOpen = true}, lockedFactory{.panelLocked = true, .factoryOpen = true};
  const int musicEq = params::Address(params::GroupMusic, 25), factoryGain = params::Address(params::GroupFactoryA, 2),
            reverbEq = params::Address(params::GroupReverb, 20), volume = 21, loadMode = 14, saveMode = 13;
  struct Case {
    int address;
    AccessRights rights;
    R refusal;
  };
  // The panel lock comes first: it refuses even the access parameters and a write made with the
  // Factory page open. Without the lock, the access parameters are refused even to the
  // administrator, Save needs the administrator, and the Factory group needs the Factory code,
  // which the administrator role does not replace.
  const Case cases[] = {
      {musicEq, user, R::None},
      {musicEq, locked, R::PanelLocked},
      {reverbEq, locked, R::PanelLocked},
      {volume, locked, R::PanelLocked},  // the front panel keeps its volumes, the PC does not
      {loadMode, locked, R::PanelLocked},
      {loadMode, user, R::None},
      {saveMode, user, R::SaveNeedsAdministrator},
      {saveMode, admin, R::None},
      {factoryGain, user, R::FactoryCodeNeeded},
      {factoryGain, admin, R::FactoryCodeNeeded},  // the role does not open the Factory page
      {factoryGain, factory, R::None},
      {factoryGain, lockedFactory, R::PanelLocked},
      {RoleAddress, admin, R::AccessParameter},
      {LockCodeAddress, admin, R::AccessParameter},
      {SystemPasswordFirstAddress, user, R::AccessParameter},
      {SystemPasswordSecondAddress, locked, R::PanelLocked},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusedWrite(c.address, c.rights), c.refusal) << c.address;
}

TEST(AccessRules, AWholeSetNeedsAnOpenPanelAndAPageItsRights) {
  EXPECT_EQ(RefusedUpload({}), AccessRefusal::None);
  EXPECT_EQ(RefusedUpload({.panelLocked = true}), AccessRefusal::PanelLocked);
  // A locked panel shows the System page alone; the Factory page needs its code.
  for (int page = 0; page < 7; ++page) {
    EXPECT_EQ(RefusedRead(page, {}), AccessRefusal::None) << page;
    EXPECT_EQ(RefusedRead(page, {.panelLocked = true}), AccessRefusal::PanelLocked) << page;
  }
  EXPECT_EQ(RefusedRead(7, {.panelLocked = true}), AccessRefusal::None);
  // Page 8 needs the Factory code even for the administrator, and the lock still wins over an open
  // Factory page.
  EXPECT_EQ(RefusedRead(8, {.administrator = true}), AccessRefusal::FactoryCodeNeeded);
  EXPECT_EQ(RefusedRead(8, {.factoryOpen = true}), AccessRefusal::None);
  EXPECT_EQ(RefusedRead(8, {.panelLocked = true, .factoryOpen = true}), AccessRefusal::PanelLocked);
}

}  // namespace
