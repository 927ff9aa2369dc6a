// The System page (group 0): device modes, signal settings, volume limits, the
// PC preset library, roles and passwords, the lock code, device information
// and the language box. The mode, library and access controls are placed
// here as plain controls; their handlers belong to the modes, library and
// access rights.
#include "app/pages/item_lists.h"
#include "app/pages/pages.h"

namespace app::pages {

using toolkit::Rect;

namespace {

// The first three combos pick a user mode (ModeBoxChosen); the others are switches. Each address
// is a slot of group 0 that the parameter map binds.
constexpr Row ModeRows[] = {
    {.zh = "设备模式调用:", .en = "Device Mode:", .name = "SysModeBox", .kind = Ctl::Combo, .address = 14, .items = UserModeItems, .role = Role::ModeBoxChosen},
    {.zh = "开机模式:", .en = "Startup Mode:", .name = "SysStartModeBox", .kind = Ctl::Combo, .address = 12, .items = UserModeItems, .role = Role::ModeBoxChosen},
    {.zh = "当前模式保存为:", .en = "Save Mode to:", .name = "SysSaveModeBox", .kind = Ctl::Combo, .address = 13, .items = UserModeItems, .role = Role::ModeBoxChosen},
    {.zh = "模式自动调节：", .en = "Auto Mode :", .name = "AutoInputModeBox", .kind = Ctl::Combo, .address = 25, .items = OffOnItems, .role = Role::SwitchChosen},
    {.zh = "唱歌指定的模式：", .en = "Sing to Mode:", .name = "SingModeBox", .kind = Ctl::Combo, .address = 29, .items = UserModeItems, .role = Role::SwitchChosen},
    {.zh = "热舞指定的模式：", .en = "Disco To Mode:", .name = "DiscoModeBox", .kind = Ctl::Combo, .address = 30, .items = UserModeItems, .role = Role::SwitchChosen},
    {.zh = "话筒灵敏度：", .en = "MIC Sensitivity:", .name = "SysMicSenstivityBox", .kind = Ctl::Combo, .address = 27, .items = SensitivityItems, .role = Role::SwitchChosen},
    {.zh = "热舞启动时间(秒)：", .en = "Disco Attack time:", .name = "SysMicAttackBox", .kind = Ctl::Combo, .address = 28, .items = DiscoAttackItems, .role = Role::SwitchChosen},
};

// The first row is the signal work mode; its two buttons are placed by hand.
constexpr Row SignalRows[] = {
    {.zh = "输入信号：", .en = "Music Input:", .name = "SysMusicInputBox", .kind = Ctl::Combo, .address = 26, .items = MusicInputItems, .role = Role::SwitchChosen,
     .keep = [](ScreenParts& p, toolkit::Control& c) { p.musicInput = &static_cast<toolkit::ComboBox&>(c); }},
    {.zh = "自动切换时间：", .en = "Change Time:", .name = "InputAutoTimeBox", .kind = Ctl::Combo, .address = 38, .items = ChangeTimeItems, .role = Role::SwitchChosen},
    {.zh = "背光灯开关：", .en = "BackLight：", .name = "BackLightBox", .kind = Ctl::Combo, .address = 39, .items = BackLightItems, .role = Role::SwitchChosen},
};

// The bars' Hint is their role: 1 start volume, 2 maximum volume.
constexpr Row VolumeRows[] = {
    {.zh = "音乐起始音量：", .en = "Music Start vol:", .name = "SysMusStartVolBar", .kind = Ctl::Bar, .address = 15, .max = 100, .pane = "SysMusStartVolPane", .hint = "1", .volume = {MusicSource, StartVolume}},
    {.zh = "音乐最大音量：", .en = "Music Max Vol:", .name = "SysMusMaxVolBar", .kind = Ctl::Bar, .address = 16, .max = 100, .pane = "SysMusMaxVolPane", .hint = "2", .volume = {MusicSource, MaximumVolume}},
    {.zh = "话筒起始音量：", .en = "Mic Start Vol:", .name = "SysMicStartVolBar", .kind = Ctl::Bar, .address = 17, .max = 100, .pane = "SysMicStartVolPane", .hint = "1", .volume = {MicSource, StartVolume}},
    {.zh = "话筒最大音量：", .en = "Mic Max Vol:", .name = "SysMicMaxVolBar", .kind = Ctl::Bar, .address = 18, .max = 100, .pane = "SysMicMaxVolPane", .hint = "2", .volume = {MicSource, MaximumVolume}},
    {.zh = "效果起始音量：", .en = "Effect Start Vol:", .name = "SysEffStartVolBar", .kind = Ctl::Bar, .address = 19, .max = 100, .pane = "SysEffStartVolPane", .hint = "1", .volume = {EffectSource, StartVolume}},
    {.zh = "效果最大音量：", .en = "Effect Max Vol:", .name = "SysEffMaxVolBar", .kind = Ctl::Bar, .address = 20, .max = 100, .pane = "SysEffMaxVolPane", .hint = "2", .volume = {EffectSource, MaximumVolume}},
};

// These masked edits have no address and are not bound. SystemHandlers finds them by these names
// when it checks and clears the password change.
constexpr Row PasswordRows[] = {
    {.zh = "旧密码：", .en = "Old:", .name = "SysPanelLabel1", .kind = Ctl::Masked, .role = Role::PasswordField},
    {.zh = "新密码输入：", .en = "New:", .name = "NewSysPassLabel1", .kind = Ctl::Masked, .role = Role::PasswordField},
    {.zh = "新密码确定：", .en = "New Again:", .name = "NewSysPassLabel2", .kind = Ctl::Masked, .role = Role::PasswordField},
};

// The two value labels are kept in ScreenParts so the screen can write them. The language combo
// has neither address nor role; Screen attaches its OnChange by the name RzComboBox80.
constexpr Row DeviceRows[] = {
    {.zh = "设备ID：", .en = "Device ID:", .name = "DeviceIDLabel", .kind = Ctl::Value,
     .keep = [](ScreenParts& p, toolkit::Control& c) { p.deviceId = &static_cast<toolkit::Label&>(c); }},
    {.zh = "软件版本：", .en = "Version:", .name = "SoftVersionLabel", .kind = Ctl::Value,
     .keep = [](ScreenParts& p, toolkit::Control& c) { p.version = &static_cast<toolkit::Label&>(c); }},
    {.zh = "语言：", .en = "Language:", .name = "RzComboBox80", .kind = Ctl::Combo, .items = LanguageItems},
};

// Slots of group 0 without a control of their own.
constexpr int DummySlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 24, 33, 34};

// Left edges of the three columns. Column 2 begins right of column 1's 4 + 10 + 120 + 152 + 10
// pixel-wide groups.
constexpr int Column1 = 4, Column2 = 306, Column3 = 779;
// 985 − 4 − 779 = 202 pixels, the width of every box in column 3.
constexpr int Column3Width = 985 - 4 - Column3;

// The notes, with their line breaks and the blanks that leave room for Label65.
const std::string Label36Zh = "1、显示锁定功能只在用户模式下生效，锁定后只能调节面板上EFF\\MIC\\MUSIC\n      主音量同时锁定PC界面。";
const std::string Label36En =
    "1. the display lock function  takes effect only when the user, locked display the \n"
    "    panel can only be adjusted EFF\\MIC\\MUSIC volume and lock the PC display.";
// Label40 starts at CaptionTop + 44 and its second line at about +62, where Label65 is drawn over
// these blanks.
const std::string Label40Zh = "2、在用户模式下输入解锁密码只能解开PC界面锁定，在管理员模式下输入\n" + std::string(61, ' ') + "为清除锁定密码。";
const std::string Label40En =
    "2. Enter the lock password in user mode can only unlock PC lock, enter the \n"
    "    lock password in administrator mode to \"0000\" to clear lock password.";

// Stacks three boxes in column 3: the role box (y 4, 112 high), the password change group at 4 +
// 112 + 6 = 122, and the lock box below that.
void BuildAccessColumn(PageBuilder& b, toolkit::Panel& page) {
  toolkit::Form& form = b.form();
  const int w = Column3Width;
  auto& role = b.box(page, "AdvGroupBox15", "选择：用户/管理模式", "User/Manager", Rect{Column3, 4, w, 112});
  b.label(role, "Label117", "系统密码：", "System password:", Rect{Pad, CaptionTop + 2, w - 2 * Pad, 18});
  // The edit takes its keys through RoleCodeKey, shows '*' and accepts at most six characters.
  auto& pass = b.give(form.add<toolkit::Edit>("SysPassEdit", &role, Rect{Pad, CaptionTop + 22, 110, ControlHeight}),
                      Role::RoleCodeKey);
  pass.setPasswordChar('*');
  pass.setMaxLength(6);
  // 202 − 20 − 116 = 66 pixels wide, placed right of the 110-pixel edit with a 6-pixel gap.
  b.give(b.button(role, "UserAdminBtn", "确定", "Yes", Rect{Pad + 116, CaptionTop + 22, w - 2 * Pad - 116, ControlHeight}),
         Role::RoleCodeEntered);
  // The inner box for the two role radio buttons is kept in parts; onRoleCodeEntered enables it
  // and onRoleChosen disables it again.
  auto& roles = b.box(role, "SysUserMangerGrop", nullptr, nullptr, Rect{Pad, CaptionTop + 50, w - 2 * Pad, 36});
  b.parts().roleGroup = &roles;
  b.parts().user = &b.give(form.add<toolkit::RadioButton>("UserRadioButton", &roles, Rect{8, 10, 76, 20}), Role::RoleChosen);
  b.parts().user->setCaption("用户");
  // The radio button is looked up again by name to set its English Hint for the language swap.
  form.get<toolkit::RadioButton>("UserRadioButton").setHint("User");
  b.parts().admin =
      &b.give(form.add<toolkit::RadioButton>("AdminRadioButton", &roles, Rect{88, 10, w - 2 * Pad - 96, 20}), Role::RoleChosen);
  b.parts().admin->setCaption("管理员");
  form.get<toolkit::RadioButton>("AdminRadioButton").setHint("Manager");

  auto& change = b.group(page, Group{"PassWordGroupBox", "用户/管理员系统密码修改", "System Password Modify",
                                     Column3, 4 + 112 + Gap, 76, 96, PasswordRows});
  // Both new-password edits start disabled; onPasswordTyped enables them as DecidePasswordChange
  // allows.
  form.get<toolkit::Edit>("NewSysPassLabel1").setEnabled(false);
  form.get<toolkit::Edit>("NewSysPassLabel2").setEnabled(false);

  // The top comes from the group's real bounds, because group() sets its height from its rows.
  const int lockTop = change.bounds().y + change.bounds().height + Gap;
  // The height is 20 + 2·26 + 6 = 78: one edit row and the button row under it.
  auto& lock = b.box(page, "AdvGroupBox17", "显示锁定功能", "Lock Function", Rect{Column3, lockTop, w, CaptionTop + 2 * RowHeight + Gap});
  b.row(lock, Row{.zh = "解锁密码：", .en = "lock code:", .name = "PanelPassEdit", .kind = Ctl::Masked, .labelName = "Label35"},
        Pad, CaptionTop, 76, 96);
  // Its role ends in onLockCodeEntered, which reads PanelPassEdit and clears it.
  b.give(b.button(lock, "RzButton8", "确定", "Yes", Rect{Pad + 80, CaptionTop + RowHeight, 96, ControlHeight}),
         Role::LockCodeEntered);
}

// The box is 447 + 20 = 467 wide, so it ends at 306 + 467 = 773, six pixels left of column 3. Its
// height is 20 + 232 + 52 + 12 + 4 = 320.
void BuildLibrary(PageBuilder& b, toolkit::Panel& page) {
  toolkit::Form& form = b.form();
  constexpr int ListWidth = 447, ListHeight = 232;
  auto& library = b.box(page, "LockGorpBox4", "电脑存储模式", "PC File Manager",
                        Rect{Column2, 4, ListWidth + 2 * Pad, CaptionTop + ListHeight + 2 * RowHeight + 2 * Gap + 4});
  // Index 3 of lockBoxes is LockGorpBox4, the last of the four boxes that setLockGroupsEnabled
  // toggles by name.
  b.parts().lockBoxes[3] = &library;
  // The caption holds the two column titles, separated by a tab.
  b.give(form.add<toolkit::ValueList>("ValueListEditor1", &library, Rect{Pad, CaptionTop, ListWidth, ListHeight}),
         Role::PresetRowSelected)
      .setCaption("      No.\t                   （PC）File Name");
  // 20 + 232 + 6 = 258, the file name row under the list.
  const int y = CaptionTop + ListHeight + Gap;
  b.row(library, Row{.zh = "备份文件名称：", .en = "File Name:", .name = "FileEdit", .kind = Ctl::Text, .labelName = "Label126",
                     .role = Role::PresetNameKey},
        Pad, y, 96, ListWidth - 100);
  // The buttons are 140 wide and 150 apart, leaving 10 pixels between them.
  b.give(b.button(library, "RzButton2", "存储到电脑", "Save to Pc", Rect{Pad + 100, y + RowHeight + 2, 140, 24}),
         Role::SaveToPcClicked);
  b.give(b.button(library, "RzButton1", "上传到设备", "Load to Device", Rect{Pad + 100 + 150, y + RowHeight + 2, 140, 24}),
         Role::LoadToDeviceClicked);

  // DeviceInfoGroup goes under the library; BuildSystemPage later finds it by name to place the
  // notes.
  const int deviceTop = library.bounds().y + library.bounds().height + Gap;
  b.group(page, Group{"DeviceInfoGroup", "设备信息", "Device Info", Column2, deviceTop, 96, 140, DeviceRows});
  // The combo exists only after the group above is built from DeviceRows, so this lookup must
  // follow it.
  auto& language = form.get<toolkit::ComboBox>("RzComboBox80");
  language.setItemIndex(1);  // the program always starts in Chinese
}

// Fills column 2 from `top` down to y 634: 985 − 4 − 306 = 675 wide and 638 − 4 − top high.
void BuildNotes(PageBuilder& b, toolkit::Panel& page, int top) {
  const int width = 985 - 4 - Column2;
  auto& notes = b.box(page, "AdvGroupBox18", "使用注意", "Caution", Rect{Column2, top, width, 638 - 4 - top});
  const int w = width - 2 * Pad;
  b.label(notes, "Label36", Label36Zh.c_str(), Label36En.c_str(), Rect{Pad, CaptionTop + 2, w, 36});
  b.label(notes, "Label40", Label40Zh.c_str(), Label40En.c_str(), Rect{Pad, CaptionTop + 44, w, 36});
  // Over the blanks of Label40's second line; blank in English.
  b.label(notes, "Label65", " 显示锁定功能解锁密码 \"0000\"", nullptr, Rect{Pad + 14, CaptionTop + 62, 180, 18});
  // The third note is split across three labels on one line: Label38 at Pad + 196 and Label39 at
  // 196 + 98 + 4 = Pad + 298. Only Label37 has English text, and that text holds the whole
  // sentence.
  b.label(notes, "Label37", "3、修改完所有数据后，请点左方的",
          "3.After modifying the parameters press \"Mode save to\" to save.", Rect{Pad, CaptionTop + 88, w, 18});
  // Red bold text marks the name of the save box.
  b.label(notes, "Label38", "当前模式保存为:", nullptr, Rect{Pad + 196, CaptionTop + 88, 98, 18})
      .setFont(toolkit::Colour::rgb(200, 0, 0), true);
  b.label(notes, "Label39", "保存到指定的模式下。", nullptr, Rect{Pad + 298, CaptionTop + 88, 140, 18});
}

}  // namespace

// Builds the three groups of column 1, then the library and device column, then the access column,
// then the notes. The notes need DeviceInfoGroup's bounds, so BuildLibrary must run before
// BuildNotes.
void BuildSystemPage(PageBuilder& b, toolkit::Panel& page) {
  // Slots with no control are still bound to DummyName, so every listed slot of group 0 has a
  // binding.
  for (int slot : DummySlots) b.bindDummy(slot);
  constexpr int Label = 120, Control = 152;
  auto& modes = b.group(page, Group{"LockGorpBox1", "修改设备模式", "Device Mode Setting", Column1, 4, Label, Control, ModeRows});
  b.parts().lockBoxes[0] = &modes;
  // The three mode combos start on their first item once group() has created them.
  for (const char* name : {"SysModeBox", "SysStartModeBox", "SysSaveModeBox"}) b.form().get<toolkit::ComboBox>(name).setItemIndex(0);

  // Signal work mode: a row of two buttons above the signal boxes.
  const int signalTop = modes.bounds().y + modes.bounds().height + Gap;
  // GroupHeight(4) makes room for the hand-placed button row plus the three SignalRows.
  auto& signal = b.box(page, "LockGorpBox2", "信号通道设置", "Signal Channel Setting",
                       Rect{Column1, signalTop, modes.bounds().width, GroupHeight(4)});
  b.parts().lockBoxes[1] = &signal;
  b.label(signal, "ModeChoiceLabel", "信号操作模式：", "Sign Work:", Rect{Pad, CaptionTop + 3, Label, 18});
  // (152 − 4) / 2 = 74: each button is 74 wide, the first at Pad + 124 and the second at Pad +
  // 202.
  const int half = (Control - 4) / 2;
  auto& manual = b.give(b.button(signal, "ModeChoiceBtn1", "手动", "Manual", Rect{Pad + Label + 4, CaptionTop, half, ControlHeight}),
                        Role::ModeChoiceClicked);
  auto& automatic = b.give(
      b.button(signal, "ModeChoiceBtn2", "自动", "Auto", Rect{Pad + Label + 8 + half, CaptionTop, half, ControlHeight}),
      Role::ModeChoiceClicked);
  // Both buttons share ModeChoiceClicked; the Tag tells manual (0) from automatic (1).
  manual.setTag(0);
  automatic.setTag(1);
  b.parts().modeChoice = {&manual, &automatic};
  // The rows start one RowHeight down, below the buttons.
  int y = CaptionTop + RowHeight;
  for (const Row& r : SignalRows) {
    b.row(signal, r, Pad, y, Label, Control);
    y += RowHeight;
  }

  const int volumeTop = signal.bounds().y + signal.bounds().height + Gap;
  // 40 pixels are left right of the 106-pixel bars for their value panes.
  b.parts().lockBoxes[2] =
      &b.group(page, Group{"LockGorpBox3", "音量设定", "Volume Setting", Column1, volumeTop, Label, 106, VolumeRows, 40});

  BuildLibrary(b, page);
  BuildAccessColumn(b, page);
  auto& device = b.form().get<toolkit::GroupBox>("DeviceInfoGroup");
  BuildNotes(b, page, device.bounds().y + device.bounds().height + Gap);
}

}  // namespace app::pages
