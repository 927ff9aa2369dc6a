// The pages' geometry: everything inside its parent, no two controls of one
// box on top of each other, and the channel pages' content clear of the graph.
#include <map>

#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;
using ScreenLayoutTest = ScreenTest;

bool Overlap(const zt::Rect& a, const zt::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Within(const zt::Control* c, const zt::Control* ancestor) {
  for (const zt::Control* p = c->parent(); p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

TEST_F(ScreenLayoutTest, ControlsFitTheirParentsAndDoNotOverlap) {
  const zt::Control* panel = form.findControl("CurvyPanel16");
  std::map<const zt::Control*, std::vector<const zt::Control*>> children;
  for (const auto& owned : form.controls()) {
    const zt::Control* c = owned.get();
    if (!c->visible() || !Within(c, panel) || c->bounds().width == 0) continue;
    if (c->kind() == zt::Kind::PageControl) continue;
    const zt::Rect& r = c->bounds();
    const zt::Rect& p = c->parent()->bounds();
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= p.width && r.y + r.height <= p.height)
        << c->name() << " leaves " << c->parent()->name();
    // Labels may lie over a blank stretch of another label; nothing else may overlap.
    // Pages stack in their page control.
    if (c->kind() != zt::Kind::Label && c->parent()->kind() != zt::Kind::PageControl) children[c->parent()].push_back(c);
  }
  for (const auto& [parent, list] : children)
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        if (parent == panel && (list[i]->kind() == zt::Kind::PageControl || list[j]->kind() == zt::Kind::PageControl)) continue;
        EXPECT_FALSE(Overlap(list[i]->bounds(), list[j]->bounds())) << list[i]->name() << " and " << list[j]->name();
      }
}

TEST_F(ScreenLayoutTest, ChannelPagesLeaveTheGraphAndSideGroupsFree) {
  // The graph and the side groups cover page x 0..973, y 0..251.
  const zt::Rect graph{0, 0, 973, 252};
  for (int page = 0; page < 7; ++page)
    for (const auto& owned : form.controls())
      if (owned->parent() == &form.page(page) && owned->visible())
        EXPECT_FALSE(Overlap(owned->bounds(), graph)) << owned->name();
}

}  // namespace
