// The output pages Front (group 7), Center (8), Sub (9) and Surround (10).
// They share one slot layout; the table gives each slot's control on each of
// the four pages (names and labels differ from page to page as the form has
// them), and empty cells are slots without a control of their own.
#include <array>
#include <string>
#include <vector>

#include "app/pages/item_lists.h"
#include "app/pages/pages.h"

namespace app::pages {

using toolkit::Rect;

namespace {

// Column count shared by every SlotRow's cells and by OutputPageTable. Column c means the same
// page in both, in the order Front, Center, Sub, Surround.
constexpr int Pages = 4;  // Front, Center, Sub, Surround

// A default Cell has a null name, which PageRows turns into a dummy binding at that slot's address
// instead of a control.
struct Cell {
  const char* name = nullptr;  // nullptr: the slot holds the dummy on this page
  const char* zh = nullptr;
  const char* en = nullptr;
  Ctl kind = Ctl::Edit;
  int valueKind = NoKind;
  Items items{};
  Role role = Role::None;
};

// slot is the parameter number inside the page's group; params::Address(group, slot) combines the
// two, so the same row serves all four groups.
struct SlotRow {
  int slot;
  std::array<Cell, Pages> cells;
};

// Edits carry their numeric value kind as the control hint and have no items or role.
constexpr Cell Edit(const char* name, const char* zh, const char* en, int kind) {
  return Cell{name, zh, en, Ctl::Edit, kind, {}, Role::None};
}
// Every combo cell gets value kind 1 and Role::SwitchChosen, so phase boxes and on/off boxes
// report through the same role.
constexpr Cell Combo(const char* name, const char* zh, const char* en, Items items) {
  return Cell{name, zh, en, Ctl::Combo, 1, items, Role::SwitchChosen};
}
// Mute buttons have no value kind. zh and en become the label beside the button, and PageRows
// supplies the button's own caption.
constexpr Cell Mute(const char* name, const char* zh, const char* en) {
  return Cell{name, zh, en, Ctl::Button, NoKind, {}, Role::MuteClicked};
}

// Mixer levels (slots 1..3).
constexpr SlotRow MixerRows[] = {
    {1, {Edit("MainMicLevelEdit", "直达声音量", "Direct Mixer Vol", 9), Edit("CenterMicLevelEdit", "直达声音量", "Direct Mixer Vol", 9),
         Edit("SubMicLevelEdit", "直达声音量", "Direct Mixer Vol", 9), Edit("SurMicLevelEdit", "直达声音量", "Direct Mixer Vol", 9)}},
    {2, {Edit("MainMusLevelEdit", "音乐音量", "Music Mixer Vol", 9), Edit("CenterMusLevelEdit", "音乐音量", "Music Mixer Vol", 9),
         Edit("SubMusLevelEdit", "音乐音量", "Music Mixer Vol", 9), Edit("SurMusLevelEdit", "音乐音量", "Music Mixer Vol", 9)}},
    {3, {Edit("MainEffLevelEdit", "效果音量", "Effect Mixer Vol", 9), Edit("CenterEffLevelEdit", "效果音量", "Effect Mixer Vol", 9),
         Edit("SubEffLevelEdit", "效果音量", "Effect Mixer Vol", 9), Edit("SurEffLevelEdit", "效果音量", "Effect Mixer Vol", 9)}},
};

// The channels (slots 4..9): mute, phase and delay of the left (or only) and
// right channel; the sub page has its auto volume in the right channel's slots.
constexpr SlotRow ChannelRows[] = {
    {4, {Mute("MainLmuteBtn", "左通道：", "Left:"), Mute("CentermuteBtn", "中置通道：", "Center:"),
         Mute("SubmuteBtn", "超低音：", "SUB:"), Mute("SurLmuteBtn", "后左通道：", "Sur Left:")}},
    {5, {Combo("MainLphaseBox", "左通道相位", "Left Chn Phase", PhaseItems), Combo("CenterphaseBox", "中置通道相位", "Center Chn Phase", PhaseItems),
         Combo("SubphaseBox", "超低音相位", "Sub Chn Phase", PhaseItems), Combo("SurLphaseBox", "后左通道相位", "SL Chn Phase", PhaseItems)}},
    {6, {Edit("MainLdelayEdit", "左通道延时", "Left Chn Delay", 18), Edit("CenterdelayEdit", "中置延时", "Center Delay", 18),
         Edit("SubdelayEdit", "超低音延时", "Sub Chn Delay", 18), Edit("SurLdelayEdit", "后左通道延时", "SL Chn Delay", 18)}},
    {7, {Mute("MainRmuteBtn", "右通道：", "Right:"), Cell{},
         Combo("SubAutoVolBox", "话筒自动识别开关", "Mic Auto Detect", SwitchItems), Mute("SurRmuteBtn", "后右通道：", "Sur Right:")}},
    {8, {Combo("MainRphaseBox", "右通道相位", "Right Chn Phase", PhaseItems), Cell{},
         Edit("SubAutoAttackEdit", "启动时间", "Attack Time", 23), Combo("SurRphaseBox", "后右通道相位", "SR Chn Phase", PhaseItems)}},
    {9, {Edit("MainRdelayEdit", "右通道延时", "Right Chn Delay", 18), Cell{},
         Edit("SubAutoReleaseEdit", "释放时间", "Release Time", 23), Edit("SurRdelayEdit", "后右通道延时", "SR Chn Delay", 18)}},
};

// The limiter (slots 10..12).
constexpr SlotRow LimiterRows[] = {
    {10, {Edit("MainRmsAttackEdit", "限幅启动时间", "Limit Attack time", 17), Edit("CenterRmsAttackEdit", "限幅启动时间", "Limit Attack time", 17),
          Edit("SubRmsAttackEdit", "限幅启动时间", "Limit Attack time", 17), Edit("SurRmsAttackEdit", "限幅启动时间", "Limit Attack time", 17)}},
    {11, {Edit("MainRmsReleaseEdit", "限幅释放时间", "Limit Release time", 16), Edit("CenterRmsReleaseEdit", "限幅释放时间", "Limit Release time", 16),
          Edit("SubRmsReleaseEdit", "限幅释放时间", "Limit Release time", 16), Edit("SurRmsReleaseEdit", "限幅释放时间", "Limit Release time", 16)}},
    {12, {Edit("MainRmsLevelEdit", "限幅启动电平", "Limit Threshold", 14), Edit("CenterRmsLevelEdit", "限幅启动电平", "Limit Threshold", 14),
          Edit("SubRmsLevelEdit", "限幅启动电平", "Limit Threshold", 14), Edit("SurRmsLevelEdit", "限幅启动电平", "Limit Threshold", 14)}},
};

// One page's settings: index picks the form page, and group is the parameter group used for every
// address on it. If meters[1] is null, the page gets a single meter labelled as plain level, and
// meterChannels[1] is not used.
struct OutputPage {
  int index;       // page index
  int group;
  const char* prefix;  // of the band controls and the group boxes
  const char* fp;      // of the filter controls
  const char* gainBar;
  const char* gainPane;
  const char* gainZh;
  const char* gainEn;
  std::array<const char*, 2> meters;  // second one may be null
  std::array<MeterChannel, 2> meterChannels;
  Items filterItems;
};

// Rows are in column order (0..3); for example the Center row has one meter, so its volume group
// has two rows, the gain bar and that meter.
constexpr OutputPage OutputPageTable[] = {
    {3, 7, "Main", "Main", "MainOutGainBar", "MainOutGainPane", "前置音量", "Main Vol", {"MLSignMeter", "MRSignMeter"}, {MainLeftMeter, MainRightMeter}, FilterItems},
    {4, 8, "Center", "Center", "CenterGainBar", "CenterGainPane", "中置音量", "Center Vol", {"CenterSignMeter", nullptr}, {CenterMeter, CenterMeter}, FilterItems},
    {5, 9, "Sub", "Sub", "SubGainBar", "SubGainPane", "超低音音量", "Sub Vol", {"SubSignMeter", nullptr}, {SubMeter, SubMeter}, SubFilterItems},
    {6, 10, "Sur", "Sur", "SurOutGainBar", "SurOutGainPane", "后置音量", "Surround Vol", {"SLSignMeter", "SRSignMeter"}, {SurroundLeftMeter, SurroundRightMeter}, FilterItems},
};

// The rows of one page from the family table; slots without a control there
// become dummy bindings.
std::vector<Row> PageRows(PageBuilder& b, std::span<const SlotRow> table, int page, int group) {
  // Rows keep the table's slot order. For example, Center (column 1) has empty cells at slots 7..9
  // in ChannelRows, so those three slots become dummies and only rows 4..6 come back.
  std::vector<Row> rows;
  for (const SlotRow& r : table) {
    const Cell& c = r.cells[static_cast<std::size_t>(page)];
    if (!c.name) {
      b.bindDummy(params::Address(group, r.slot));
      continue;
    }
    Row row{.zh = c.zh, .en = c.en, .name = c.name, .kind = c.kind, .address = params::Address(group, r.slot),
            .valueKind = c.valueKind, .items = c.items, .role = c.role};
    // Mute buttons get the fixed caption 静音/MUTE, while the cell's zh/en name the channel in the
    // label.
    if (c.kind == Ctl::Button) {
      row.captionZh = "静音";
      row.captionEn = "MUTE";
    }
    rows.push_back(row);
  }
  return rows;
}

// Layout depends on call order: the band box's width places the volume group, the mixer's height
// places the limiter below it, and x accumulates from mixer to channels to filters.
void BuildOutputPage(PageBuilder& b, toolkit::Panel& page, const OutputPage& entry, int column) {
  const std::string p = entry.prefix, fp = entry.fp;
  const int g = entry.group;
  const std::string eqName = p + "EQGroup";
  const BandSet set = ChannelBands(eqName.c_str(), entry.prefix, g);
  auto& eq = b.bands(page, set, 0, ContentTop, false);
  // The address map for a page is: gain at slot 0, mixer 1..3, channels 4..9, limiter 10..12,
  // filters 13..16, and slot 17 here.
  b.bindDummy(params::Address(g, 17));  // EQ pass: through MusEQAllpassBtn

  // Volume and levels right of the bands.
  std::vector<Row> volume{Row{.zh = entry.gainZh, .en = entry.gainEn, .name = entry.gainBar, .kind = Ctl::Bar,
                              .address = params::Address(g, 0), .max = 100, .pane = entry.gainPane, .paneKind = 8,
                              .role = Role::LevelBarMoved}};
  // One meter gives a single "Level" row; two give Left and Right rows bound to the two meter
  // channels.
  const bool pair = entry.meters[1] != nullptr;
  volume.push_back(Row{.zh = pair ? "左电平" : "电平", .en = pair ? "Left Level" : "Level", .name = entry.meters[0], .kind = Ctl::Meter,
                       .meter = entry.meterChannels[0]});
  if (pair) volume.push_back(Row{.zh = "右电平", .en = "Right Level", .name = entry.meters[1], .kind = Ctl::Meter,
                                 .meter = entry.meterChannels[1]});
  const std::string volumeName = p + "VolumeGroup";
  b.group(page, Group{volumeName.c_str(), "音量", "Volume", eq.bounds().width + Gap, ContentTop, 82, 108, volume, 56});

  // Second row: mixer over limiter, the channels, the filters.
  const auto mixer = PageRows(b, MixerRows, column, g);
  const auto channels = PageRows(b, ChannelRows, column, g);
  const auto limiter = PageRows(b, LimiterRows, column, g);
  // The Rows below keep c_str() pointers into these strings, so the array must stay alive until
  // the last group call at the end of this function.
  const std::string names[] = {p + "MixerGroup", p + "LimiterGroup", p + "ChannelGroup", p + "FilterGroup",
                               fp + "HPTypeBox", fp + "HPFreBar", fp + "HPFrePane", fp + "LPTypeBox", fp + "LPFreBar", fp + "LPFrePane"};
  auto& mix = b.group(page, Group{names[0].c_str(), "混音", "Mixer", 0, SecondRowTop, 112, 76, mixer});
  b.group(page, Group{names[1].c_str(), "限幅器", "Limiter", 0, SecondRowTop + mix.bounds().height + Gap, 112, 76, limiter});
  // Channels start one Gap right of the mixer column, and the filter group follows one Gap right
  // of the channels.
  int x = mix.bounds().width + Gap;
  auto& ch = b.group(page, Group{names[2].c_str(), "通道", "Channels", x, SecondRowTop, 108, 136, channels});
  x += ch.bounds().width + Gap;
  // Both filter type boxes use the page's own list, which gives the Sub page two extra slopes.
  // Both frequency bars run 0..361, and paneKind 6 or 7 marks which pane is which.
  const Row filters[] = {
      {.zh = "高通类型：", .en = "HPF Type", .name = names[4].c_str(), .kind = Ctl::Combo, .address = params::Address(g, 13), .valueKind = 1, .items = entry.filterItems, .role = Role::FilterTypeChosen},
      {.zh = "高通频点：", .en = "HPF Fre：", .name = names[5].c_str(), .kind = Ctl::Bar, .address = params::Address(g, 14), .max = 361, .pane = names[6].c_str(), .paneKind = 6, .role = Role::LevelBarMoved},
      {.zh = "低通类型：", .en = "LPF Type", .name = names[7].c_str(), .kind = Ctl::Combo, .address = params::Address(g, 15), .valueKind = 1, .items = entry.filterItems, .role = Role::FilterTypeChosen},
      {.zh = "低通频点：", .en = "LPF Fre：", .name = names[8].c_str(), .kind = Ctl::Bar, .address = params::Address(g, 16), .max = 361, .pane = names[9].c_str(), .paneKind = 7, .role = Role::LevelBarMoved},
  };
  b.group(page, Group{names[3].c_str(), "高低通滤波器", "HPF / LPF", x, SecondRowTop, 72, 136, filters});
}

}  // namespace

// column indexes both the page table and each SlotRow's cells, so entries must stay in table
// order; entry.index chooses form pages 3..6.
void BuildOutputPages(PageBuilder& b, MainForm& form) {
  for (int column = 0; column < Pages; ++column) {
    const OutputPage& entry = OutputPageTable[column];
    BuildOutputPage(b, form.page(entry.index), entry, column);
  }
}

}  // namespace app::pages
