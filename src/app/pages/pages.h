// The page builders: each creates its page's controls from its tables and
// adds the page's parameter bindings.
#pragma once

#include "app/main_form.h"
#include "app/pages/item_lists.h"
#include "app/pages/page_kit.h"
#include "params/groups.h"

namespace app::pages {

// Page coordinates: the EQ graph covers the top of the pages 0..6 (x 144..973,
// y 12..251); their content starts below it.
inline constexpr int ContentTop = 260;
inline constexpr int SecondRowTop = 422;

// A channel's equaliser: its first slot and its band count are the group's
// (params/groups.h). The factory sets, several to a group, name their own.
constexpr BandSet ChannelBands(const char* groupName, const char* prefix, int group) {
  return BandSet{groupName, "参量均衡", "Parametric EQ", prefix, group, params::EqStart[group], params::EqBandCount[group],
                 EqTypeItems, false};
}

// The EQ side groups left of the graph, children of `CurvyPanel16`.
void BuildEqSideGroups(PageBuilder& b, toolkit::Control& curvyPanel);
void BuildMusicPage(PageBuilder& b, toolkit::Panel& page);
void BuildMicPage(PageBuilder& b, toolkit::Panel& page);
void BuildEffectPage(PageBuilder& b, toolkit::Panel& page);
// Front, Center, Sub and Surround: pages 3 to 6.
void BuildOutputPages(PageBuilder& b, MainForm& form);
void BuildSystemPage(PageBuilder& b, toolkit::Panel& page);
void BuildFactoryPage(PageBuilder& b, toolkit::Panel& page);

}  // namespace app::pages
