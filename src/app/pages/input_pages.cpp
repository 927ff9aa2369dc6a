// The input pages: Music (group 3), Mic (group 4, mic 2 through the bank
// switch) and Effect (echo group 5, reverb group 6).
#include <array>

#include "app/pages/item_lists.h"
#include "app/pages/pages.h"

namespace app::pages {

using toolkit::Rect;

namespace {

// ---- Music, group 3 ----
constexpr Row MusNoise[] = {
    {.zh = "噪声门阀值", .en = "Noise Threshold", .name = "MusNoiseThroholdEdit", .address = 769, .valueKind = 22},
    {.zh = "噪声门启动时间", .en = "Noise Attack Time", .name = "MusNoiseAttackEdit", .address = 770, .valueKind = 23},
    {.zh = "噪声门释放时间", .en = "Noise Release Time", .name = "MusNoiseReleaseEdit", .address = 771, .valueKind = 23},
};
// Group 3's parameters sit at 256 × 3 = 768 plus an offset: pitch is 768, the noise gate 769..771,
// these compressor rows 772..776, and the filters and EQ pass follow.
constexpr Row MusRms[] = {
    {.zh = "压限启动电平", .en = "Threshold", .name = "MusRmsThroholdEdit", .address = 772, .valueKind = 14},
    {.zh = "压限启动时间", .en = "Attack Time", .name = "MusRmsAttackEdit", .address = 773, .valueKind = 17},
    {.zh = "压限释放时间", .en = "Release Time", .name = "MusRmsReleaseEdit", .address = 774, .valueKind = 16},
    {.zh = "压限压缩比例", .en = "Ratio", .name = "MusRmsRatioEdit", .address = 775, .valueKind = 15},
    {.zh = "压限开关", .en = "RMS Switch", .name = "MusRmsSWBox", .kind = Ctl::Combo, .address = 776, .valueKind = 1, .items = SwitchItems, .role = Role::SwitchChosen},
};
// Each filter is a type combo followed by a frequency bar of range 0..361, the same range as the
// common EQ frequency bar; the bar's pane is kind 6 for HPF and 7 for LPF, and addresses run
// 777..780.
constexpr Row MusFilters[] = {
    {.zh = "高通类型：", .en = "HPF Type", .name = "MusHPTypeBox", .kind = Ctl::Combo, .address = 777, .valueKind = 1, .items = FilterItems, .role = Role::FilterTypeChosen},
    {.zh = "高通频点：", .en = "HPF Fre：", .name = "MusHPFreBar", .kind = Ctl::Bar, .address = 778, .max = 361, .pane = "MusHPFrePane", .paneKind = 6, .role = Role::LevelBarMoved},
    {.zh = "低通类型：", .en = "LPF Type", .name = "MusLPTypeBox", .kind = Ctl::Combo, .address = 779, .valueKind = 1, .items = FilterItems, .role = Role::FilterTypeChosen},
    {.zh = "低通频点：", .en = "LPF Fre：", .name = "MusLPFreBar", .kind = Ctl::Bar, .address = 780, .max = 361, .pane = "MusLPFrePane", .paneKind = 7, .role = Role::LevelBarMoved},
};
// Music volume lives at address 21, outside group 3's block. The .volume pair names the
// (MusicSource, CurrentVolume) slot, the kind BuildMicPage fills by hand for MicSource; the meter
// row has no address and names only its MusicMeter slot.
constexpr Row MusVolume[] = {
    {.zh = "音乐音量", .en = "Music Vol", .name = "SysMusNormalVolBar", .kind = Ctl::Bar, .address = 21, .max = 100, .pane = "SysMusNormalVolPane", .paneKind = 8, .hint = "0",
     .volume = {MusicSource, CurrentVolume}},
    {.zh = "电平", .en = "Level", .name = "MusicSignMeter", .kind = Ctl::Meter, .meter = MusicMeter},
};

// ---- Mic, group 4 ----
constexpr Row MicNoise[] = {
    {.zh = "噪声门阀值", .en = "Noise Threshold", .name = "MicNoiseThroholdEdit", .address = 1025, .valueKind = 22},
    {.zh = "噪声门启动时间", .en = "Noise Attack Time", .name = "MicNoiseAttackEdit", .address = 1026, .valueKind = 23},
    {.zh = "噪声门释放时间", .en = "Noise Release Time", .name = "MicNoiseReleaseEdit", .address = 1027, .valueKind = 23},
};
// The Mic tables mirror Music one group up: each address is its Music counterpart plus 256, e.g.
// threshold 772 + 256 = 1028.
constexpr Row MicRms[] = {
    {.zh = "压限启动电平", .en = "Threshold", .name = "MicRmsThroholdEdit", .address = 1028, .valueKind = 14},
    {.zh = "压限启动时间", .en = "Attack Time", .name = "MicRmsAttackEdit", .address = 1029, .valueKind = 17},
    {.zh = "压限释放时间", .en = "Release Time", .name = "MicRmsReleaseEdit", .address = 1030, .valueKind = 16},
    {.zh = "压限压缩比例", .en = "Ratio", .name = "MicRmsRatioEdit", .address = 1031, .valueKind = 15},
    {.zh = "压限开关", .en = "RMS Switch", .name = "MicRmsSWBox", .kind = Ctl::Combo, .address = 1032, .valueKind = 1, .items = SwitchItems, .role = Role::SwitchChosen},
};
// Likewise 777..780 + 256 = 1033..1036; 1037, the Mic EQ pass slot, is left to a dummy binding.
constexpr Row MicFilters[] = {
    {.zh = "高通类型：", .en = "HPF Type", .name = "MicHPTypeBox", .kind = Ctl::Combo, .address = 1033, .valueKind = 1, .items = FilterItems, .role = Role::FilterTypeChosen},
    {.zh = "高通频点：", .en = "HPF Fre：", .name = "MicHPFreBar", .kind = Ctl::Bar, .address = 1034, .max = 361, .pane = "MicHPFrePane", .paneKind = 6, .role = Role::LevelBarMoved},
    {.zh = "低通类型：", .en = "LPF Type", .name = "MicLPTypeBox", .kind = Ctl::Combo, .address = 1035, .valueKind = 1, .items = FilterItems, .role = Role::FilterTypeChosen},
    {.zh = "低通频点：", .en = "LPF Fre：", .name = "MicLPFreBar", .kind = Ctl::Bar, .address = 1036, .max = 361, .pane = "MicLPFrePane", .paneKind = 7, .role = Role::LevelBarMoved},
};

// ---- Effect: echo group 5 and reverb group 6 ----
constexpr Row EchoRows[] = {
    {.zh = "回声预延时", .en = "Echo PreDelay", .name = "EchoPreDelayEdit", .address = 1280, .valueKind = 24},
    {.zh = "回声效果音量", .en = "Echo Effect vol", .name = "EchoEffLevelEdit", .address = 1281, .valueKind = 8},
    {.zh = "回声效果相位", .en = "Echo Effect Phase", .name = "EchoEffPhaseBox", .kind = Ctl::Combo, .address = 1282, .valueKind = 1, .items = PhaseItems, .role = Role::SwitchChosen},
    {.zh = "回声延时", .en = "Echo Time", .name = "EchoTimeEdit", .address = 1285, .valueKind = 11},
    {.zh = "回声重复比率", .en = "Echo Repeat", .name = "EchoRepeatEdit", .address = 1286, .valueKind = 8},
    {.zh = "回声右通道延时", .en = "Echo Right Delay", .name = "EchoRTimeEdit", .address = 1287, .valueKind = 10},
};
// Reverb is group 6, so its block starts at 6 × 256 = 1536; these rows take 1537..1543, while 1536
// and 1544 get dummy bindings in BuildEffectPage.
constexpr Row ReverbRows[] = {
    {.zh = "混响效果音量", .en = "Rvb Effect Vol", .name = "RvbEffLevelEdit", .address = 1537, .valueKind = 8},
    {.zh = "混响效果相位", .en = "Rvb Effect Phase", .name = "RvbEffPhaseBox", .kind = Ctl::Combo, .address = 1538, .valueKind = 1, .items = PhaseItems, .role = Role::SwitchChosen},
    {.zh = "混响直达声音量", .en = "Rvb Direct Vol", .name = "RvbDirectLevelEdit", .address = 1539, .valueKind = 8},
    {.zh = "混响直达声相位", .en = "Rvb Direct Phase", .name = "RvbDirectPhaseBox", .kind = Ctl::Combo, .address = 1540, .valueKind = 1, .items = PhaseItems, .role = Role::SwitchChosen},
    {.zh = "回声到混响音量", .en = "Echo To Rvb Vol", .name = "RvbEchovolEdit", .address = 1541, .valueKind = 8},
    {.zh = "混响预延时", .en = "Rvb PreDelay", .name = "RvbPreDelayEdit", .address = 1542, .valueKind = 24},
    {.zh = "混响延时", .en = "Rvb Time", .name = "RvbTimeEdit", .address = 1543, .valueKind = 12},
};
// The echo filters continue group 5 at 1288..1291; BuildEffectPage puts them on the top row beside
// the bands rather than in a dynamics row.
constexpr Row EchoFilters[] = {
    {.zh = "高通类型：", .en = "HPF Type", .name = "EchoHPTypeBox", .kind = Ctl::Combo, .address = 1288, .valueKind = 1, .items = FilterItems, .role = Role::FilterTypeChosen},
    {.zh = "高通频点：", .en = "HPF Fre：", .name = "EchoHPFreBar", .kind = Ctl::Bar, .address = 1289, .max = 361, .pane = "EchoHPFrePane", .paneKind = 6, .role = Role::LevelBarMoved},
    {.zh = "低通类型：", .en = "LPF Type", .name = "EchoLPTypeBox", .kind = Ctl::Combo, .address = 1290, .valueKind = 1, .items = FilterItems, .role = Role::FilterTypeChosen},
    {.zh = "低通频点：", .en = "LPF Fre：", .name = "EchoLPFreBar", .kind = Ctl::Bar, .address = 1291, .max = 361, .pane = "EchoLPFrePane", .paneKind = 7, .role = Role::LevelBarMoved},
};
// Effect volume is address 23; with Music at 21 and the Mic bar bound to 22 by hand, the three
// volumes take consecutive addresses.
constexpr Row EffectVolume[] = {
    {.zh = "效果音量", .en = "Effect Vol", .name = "SysEffNormalVolBar", .kind = Ctl::Bar, .address = 23, .max = 100, .pane = "SysEffNormalVolPane", .paneKind = 8, .hint = "0",
     .volume = {EffectSource, CurrentVolume}},
    {.zh = "电平", .en = "Level", .name = "EffectSignMeter", .kind = Ctl::Meter, .meter = EffectMeter},
};

// Column widths shared by the three pages, sized for the longer English texts.
constexpr int NoiseLabel = 118, NoiseControl = 76;
constexpr int RmsLabel = 88, RmsControl = 118;
constexpr int FilterLabel = 72, FilterControl = 136;

// ChannelBands is constexpr, so the three band sets are fixed at compile time and differ only in
// box name, control-name prefix and parameter group.
constexpr BandSet MusicBands = ChannelBands("MusEQGroup", "Mus", params::GroupMusic);
constexpr BandSet MicBands = ChannelBands("MicEQGroup", "Mic", params::GroupMic1);
constexpr BandSet EchoBands = ChannelBands("EchoEQGroup", "Echo", params::GroupEcho);

// Noise gate, compressor and filters side by side on the second row; returns
// the x after them.
int DynamicsRow(PageBuilder& b, toolkit::Panel& page, const char* prefix, std::span<const Row> noise,
                std::span<const Row> rms, std::span<const Row> filters) {
  const std::string p = prefix;
  int x = 0;
  // The names live until the form has copied them.
  auto& n = b.group(page, Group{(p + "NoiseGroup").c_str(), "噪声门", "Noise Gate", x, SecondRowTop, NoiseLabel, NoiseControl, noise});
  // Groups go left to right from x 0, each moved on by the previous group's measured width plus
  // Gap, so widening one column shifts the rest.
  x += n.bounds().width + Gap;
  auto& r = b.group(page, Group{(p + "RmsGroup").c_str(), "压限器", "Compressor", x, SecondRowTop, RmsLabel, RmsControl, rms});
  x += r.bounds().width + Gap;
  auto& f = b.group(page, Group{(p + "FilterGroup").c_str(), "高低通滤波器", "HPF / LPF", x, SecondRowTop, FilterLabel, FilterControl, filters});
  // The x past the filter group and its trailing Gap; BuildMicPage starts its last column there,
  // while Music ignores it.
  return x + f.bounds().width + Gap;
}

}  // namespace

// All right-hand positions derive from the band set's measured width, so a change in band count
// moves pitch and volume with it.
void BuildMusicPage(PageBuilder& b, toolkit::Panel& page) {
  auto& eq = b.bands(page, MusicBands, 0, ContentTop, false);
  // Address 781, the slot after the LPF frequency, drives the one EQ pass button beside the graph;
  // Mic's pass slot 1037 gets a dummy binding instead.
  b.bind(781, "MusEQAllpassBtn");
  const int x = eq.bounds().width + Gap;
  auto& pitch = b.box(page, "MusPitchGroup", "变调：", "Pitch:", Rect{x, ContentTop, 292, CaptionTop + 2 * RowHeight + Gap});
  // The visible pitch buttons carry no address; the hidden combo below, at 768, offset 0 of group
  // 3, holds the value and shares PitchItems with them.
  b.parts().pitch.buttons = b.buttonRow(pitch, "PitchBtn", PitchItems, Pad, CaptionTop, 32, 8, Role::PitchButtonClicked);
  b.parts().pitch.box = &static_cast<toolkit::ComboBox&>(b.row(pitch, Row{.name = "MusPitchBox", .kind = Ctl::HiddenCombo, .address = 768, .valueKind = 1, .items = PitchItems,
                   .role = Role::PitchChosen},
        0, 0, 0, 40));
  // Volume and level under the pitch buttons, still above the second row.
  b.group(page, Group{"MusVolumeGroup", "音量", "Volume", x, ContentTop + pitch.bounds().height + Gap, 66, 120, MusVolume, 64});

  DynamicsRow(b, page, "Mus", MusNoise, MusRms, MusFilters);
}

// Same bands-then-dynamics shape as Music, with the bank-switch box beside the bands and a
// hand-built last column after the dynamics row.
void BuildMicPage(PageBuilder& b, toolkit::Panel& page) {
  auto& eq = b.bands(page, MicBands, 0, ContentTop, false);
  // Band positions 13 and 14 (slots 74..83) have no control.
  b.bindDummy(1037);  // the EQ pass goes through MusEQAllpassBtn

  // The bank switch and the mic link, right of the bands.
  const int x = eq.bounds().width + Gap;
  // The box runs to x 981, the 985 px page less the 4 px margin the Factory memo also keeps, and
  // is as tall as the band set.
  const int w = 981 - x;
  auto& bank = b.box(page, "MicBankGroup", "话筒EQ", "Mic EQ", Rect{x, ContentTop, w, eq.bounds().height});
  b.label(bank, "CurMicLabel", "当前：话筒1", "EQ：Mic1", Rect{8, CaptionTop, w - 16, 18});
  b.give(b.button(bank, "MicAToMicBBtn", "切换到话筒2", "To MIC2EQ", Rect{8, CaptionTop + 22, w - 16, ControlHeight}),
         Role::MicAToMicBClicked);
  b.label(bank, "MICABLinkLabel", "EQ联调：", "EQ Link:", Rect{8, CaptionTop + 56, w - 16, 18});
  // Only the link combo is kept in parts; its items and its Tag 2816 (11 × 256) are set here
  // rather than through b.bind.
  auto& link = b.give(b.form().add<toolkit::ComboBox>("MICABLinkBox", &bank, Rect{8, CaptionTop + 78, w - 16, ControlHeight}),
                      Role::MicLinkChosen);
  b.parts().micLink = &link;
  link.setItems({OffOnItems.begin(), OffOnItems.end()});
  link.setTag(2816);

  const int right = DynamicsRow(b, page, "Mic", MicNoise, MicRms, MicFilters);
  // Volume, level and the feedback eliminator in the last column.
  const int cw = 981 - right;
  auto& misc = b.box(page, "MicVolumeGroup", "音量", "Volume", Rect{right, SecondRowTop, cw, GroupHeight(7)});
  b.label(misc, "SysMicNormalVolBarLabel", "话筒音量", "Mic Vol", Rect{Pad, CaptionTop + 3, cw - 2 * Pad, 18});
  // The bar stops 60 px short so the 56 px pane at cw − Pad − 56 sits beside it with a 4 px gap.
  auto& bar = b.form().add<toolkit::TrackBar>("SysMicNormalVolBar", &misc, Rect{Pad, CaptionTop + RowHeight, cw - 2 * Pad - 60, ControlHeight});
  bar.setRange(0, 100);
  bar.setHint("0");
  auto& pane = b.form().add<toolkit::StatusPane>("SysMicNormalVolPane", &misc, Rect{cw - Pad - 56, CaptionTop + RowHeight, 56, ControlHeight});
  pane.setHint("8");
  // Built outside any Row table, so the address-22 binding and the volumes and meters slots are
  // filled by hand.
  b.bind(22, "SysMicNormalVolBar", "SysMicNormalVolPane");
  b.parts().volumes[MicSource].bars[CurrentVolume] = &bar;
  b.parts().volumes[MicSource].panes[CurrentVolume] = &pane;
  b.parts().meters[MicMeter] =
      &b.form().add<toolkit::LevelMeter>("MicSignMeter", &misc, Rect{Pad, CaptionTop + 2 * RowHeight + 5, cw - 2 * Pad, 12});
  b.label(misc, "MicFBEBoxLabel", "话筒移频：", "MIC FBE:", Rect{Pad, CaptionTop + 3 * RowHeight + 3, cw - 2 * Pad, 18});
  // Each FBE button is the inner width less 6, split four ways.
  b.parts().fbe.buttons = b.buttonRow(misc, "MicFBEBtn", FbeItems, Pad, CaptionTop + 4 * RowHeight,
                                      (cw - 2 * Pad - 6) / 4, 4, Role::FbeButtonClicked);
  // As with pitch, only the hidden combo has an address: 1024, offset 0 of group 4.
  b.parts().fbe.box = &static_cast<toolkit::ComboBox&>(b.row(misc, Row{.name = "MicFBEBox", .kind = Ctl::HiddenCombo, .address = 1024, .valueKind = 1, .items = FbeItems,
                  .role = Role::FbeChosen},
        0, 0, 0, 40));
}

// Top row: echo bands, echo filters, then the volume group with the To RvbEQ button under it;
// second row: echo and reverb groups.
void BuildEffectPage(PageBuilder& b, toolkit::Panel& page) {
  auto& eq = b.bands(page, EchoBands, 0, ContentTop, false);
  // Group 5 and 6 addresses with no control here: 1283 and 1284 between echo phase and echo time,
  // 1292 after the echo LPF frequency, and 1536 and 1544 at either end of the reverb rows.
  for (int address : {1283, 1284, 1292, 1536, 1544}) b.bindDummy(address);
  int x = eq.bounds().width + Gap;
  auto& filters = b.group(page, Group{"EchoFilterGroup", "高低通滤波器", "HPF / LPF", x, ContentTop, FilterLabel, FilterControl, EchoFilters});
  x += filters.bounds().width + Gap;
  auto& volume = b.group(page, Group{"EffVolumeGroup", "音量", "Volume", x, ContentTop, 66, 70, EffectVolume, 56});
  // The button sits under the volume group and takes its width, so it follows that group's size
  // and position.
  b.give(b.button(page, "EchoToRvbBtn", "切换到混响", "To RvbEQ",
                  Rect{x, ContentTop + volume.bounds().height + Gap, volume.bounds().width, 26}),
         Role::EchoToReverbClicked);

  // Echo and reverb share label and control widths (112, 136); reverb starts right after the echo
  // group's width plus Gap.
  auto& echo = b.group(page, Group{"EchoGroup", "回声", "Echo", 0, SecondRowTop, 112, 136, EchoRows});
  b.group(page, Group{"RvbGroup", "混响", "Reverb", echo.bounds().width + Gap, SecondRowTop, 112, 136, ReverbRows});
}

}  // namespace app::pages
