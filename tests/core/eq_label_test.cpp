// The band summary label keeps clear of the other markers on a crowded graph.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "eq/eq_label.h"

namespace {

using eq::PlaceSummaryLabel;
using eq::SummaryLabel;

bool Overlap(const toolkit::Rect& a, const toolkit::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

const toolkit::Rect Graph{0, 0, 774, 201};

TEST(EqLabelCrowded, TheRulesPlaceStandsWhenItIsFree) {
  const toolkit::Rect marker{100, 50, 18, 18};
  const std::vector<toolkit::Rect> others{{300, 50, 18, 18}};
  // Centred under the marker: 100 + 18 / 2 - 61 / 2 = 79, and 50 + 18 = 68.
  EXPECT_EQ(PlaceSummaryLabel({"x", 0, SummaryLabel::Rule::BelowMarker}, marker, 61, 39, others, Graph),
            (toolkit::Rect{79, 68, 61, 39}));
}

TEST(EqLabelCrowded, MovesToTheSideWithRoom) {
  struct Case {
    const char* name;
    SummaryLabel::Rule rule;
    toolkit::Rect marker;
    std::vector<toolkit::Rect> others;
  };
  const Case cases[] = {
      // A neighbour just below: the label goes above.
      {"below taken", SummaryLabel::Rule::BelowMarker, {100, 60, 18, 18}, {{105, 85, 18, 18}}},
      // Above taken and the top edge near: below.
      {"above taken", SummaryLabel::Rule::AboveMarker, {100, 90, 18, 18}, {{95, 60, 18, 18}}},
      // The HPF disc with band 1 beside it (the Mic page's start-up look).
      {"pass filter", SummaryLabel::Rule::OverPassMarker, {112, 67, 24, 24}, {{120, 82, 18, 18}, {142, 57, 18, 18}}},
      // Above and below taken: to the right.
      {"stacked", SummaryLabel::Rule::BelowMarker, {300, 80, 18, 18}, {{300, 104, 18, 18}, {300, 52, 18, 18}}},
      // Right of the graph's end: the left side.
      {"at the right edge", SummaryLabel::Rule::BelowMarker, {740, 80, 18, 18},
       {{740, 104, 18, 18}, {740, 52, 18, 18}}},
      // A band at the table's top with the low-pass disc just left of it: every
      // classic place leaves the graph or covers the disc; slid inside, above.
      {"band at 20600 Hz", SummaryLabel::Rule::BelowMarker, {752, 50, 18, 18}, {{728, 70, 24, 24}}},
      // Markers all round the band, far from any edge: the free place nearest it.
      {"ringed", SummaryLabel::Rule::BelowMarker, {300, 80, 18, 18},
       {{300, 100, 18, 18}, {300, 40, 18, 18}, {320, 80, 40, 18}, {236, 80, 18, 18}}},
  };
  for (const auto& c : cases) {
    const toolkit::Rect r = PlaceSummaryLabel({"x", 0, c.rule}, c.marker, 61, 39, c.others, Graph);
    for (const auto& other : c.others) EXPECT_FALSE(Overlap(r, other)) << c.name;
    if (c.rule != SummaryLabel::Rule::OverPassMarker) EXPECT_FALSE(Overlap(r, c.marker)) << c.name << ": its own marker";
    EXPECT_LT(std::abs(r.x + r.width / 2 - (c.marker.x + c.marker.width / 2)), 120) << c.name << ": near its marker";
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= Graph.width && r.y + r.height <= Graph.height) << c.name;
  }
}

TEST(EqLabelCrowded, WithNoFreePlaceItCoversTheLeast) {
  const toolkit::Rect marker{300, 80, 18, 18};
  // Markers all round; only a corner of the one at the lower right would be covered on the left.
  const std::vector<toolkit::Rect> others{{300, 100, 18, 18}, {300, 40, 18, 18}, {320, 80, 40, 18}, {236, 80, 18, 18}};
  const toolkit::Rect r = PlaceSummaryLabel({"x", 0, SummaryLabel::Rule::BelowMarker}, marker, 61, 39, others, Graph);
  int covered = 0;
  for (const auto& o : others) covered += Overlap(r, o);
  EXPECT_LE(covered, 1);
}

TEST(EqLabelCrowded, OnlyWhenTheGraphHasNoFreePlaceItCoversAMarker) {
  // Markers tiled over the whole graph: no place is free.
  std::vector<toolkit::Rect> others;
  for (int y = 0; y < Graph.height; y += 30)
    for (int x = 0; x < Graph.width; x += 50) others.push_back({x, y, 18, 18});
  const toolkit::Rect marker{400, 100, 18, 18};
  const toolkit::Rect r = PlaceSummaryLabel({"x", 0, SummaryLabel::Rule::BelowMarker}, marker, 61, 39, others, Graph);
  EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= Graph.width && r.y + r.height <= Graph.height);
  int covered = 0;
  for (const auto& o : others) covered += Overlap(r, o);
  EXPECT_GE(covered, 1);
  EXPECT_LE(covered, 2);
}

}  // namespace
