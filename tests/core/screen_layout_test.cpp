// The pages' geometry: everything inside its parent, no two controls of one
// box on top of each other, and the channel pages' content clear of the graph.
#include <map>

#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;
using ScreenLayoutTest = ScreenTest;

bool Overlap(const toolkit::Rect& a, const toolkit::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Within(const toolkit::Control* c, const toolkit::Control* ancestor) {
  for (const toolkit::Control* p = c->parent(); p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

TEST_F(ScreenLayoutTest, ControlsFitTheirParentsAndDoNotOverlap) {
  const toolkit::Control* panel = form.findControl("CurvyPanel16");
  std::map<const toolkit::Control*, std::vector<const toolkit::Control*>> children;
  for (const auto& owned : form.controls()) {
    const toolkit::Control* c = owned.get();
    if (!c->visible() || !Within(c, panel) || c->bounds().width == 0) continue;
    if (c->kind() == toolkit::Kind::PageControl) continue;
    const toolkit::Rect& r = c->bounds();
    const toolkit::Rect& p = c->parent()->bounds();
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= p.width && r.y + r.height <= p.height)
        << c->name() << " leaves " << c->parent()->name();
    // Labels may lie over a blank stretch of another label; nothing else may overlap.
    // Pages stack in their page control.
    if (c->kind() != toolkit::Kind::Label && c->parent()->kind() != toolkit::Kind::PageControl) children[c->parent()].push_back(c);
  }
  for (const auto& [parent, list] : children)
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        if (parent == panel && (list[i]->kind() == toolkit::Kind::PageControl || list[j]->kind() == toolkit::Kind::PageControl)) continue;
        EXPECT_FALSE(Overlap(list[i]->bounds(), list[j]->bounds())) << list[i]->name() << " and " << list[j]->name();
      }
}

TEST_F(ScreenLayoutTest, ChannelPagesLeaveTheGraphAndSideGroupsFree) {
  // The graph and the side groups cover page x 0..973, y 0..251.
  const toolkit::Rect graph{0, 0, 973, 252};
  for (int page = 0; page < 7; ++page)
    for (const auto& owned : form.controls())
      if (owned->parent() == &form.page(page) && owned->visible()) {
        EXPECT_FALSE(Overlap(owned->bounds(), graph)) << owned->name();
      }
}

}  // namespace
