// The Factory page: the five factory equalisers of groups 1 and 2 and the
// diagnostic log `Memo2`. The type names are long, so each band is a row.
#include <algorithm>

#include "app/pages/item_lists.h"
#include "app/pages/pages.h"

namespace app::pages {

using toolkit::Rect;

namespace {
constexpr BandSet FactorySets[] = {
    {"HintMusGroup", "音乐5段EQ", "Music(5 Band EQ)", "HintMus", 1, 0, 5, FactoryTypeItems, true},
    {"HintMicGroup", "直达声5段EQ", "Mic Direct(5 Band EQ)", "HintMic", 1, 25, 5, FactoryTypeItems, true},
    {"HintEchoAGroup", "回声A 4段EQ", "Eff-EchoA(4 Band EQ)", "HintEchoA", 2, 0, 4, FactoryTypeItems, true},
    {"HintEffGroup", "效果声8段EQ", "Eff Direct(6 Band EQ)", "HintEff", 1, 50, 6, FactoryTypeItems, true},
    {"HintRvbGroup", "混响4段EQ", "Eff-Rvb(4 Band EQ)", "HintRvb", 2, 20, 4, FactoryTypeItems, true},
};
constexpr int LeftColumnSets = 3;  // music, mic direct and echo A on the left
}  // namespace

void BuildFactoryPage(PageBuilder& b, toolkit::Panel& page) {
  int x = 4, y = 4, right = 0;
  for (int i = 0; i < 5; ++i) {
    if (i == LeftColumnSets) {
      x = right + Gap;
      y = 4;
    }
    auto& set = b.bands(page, FactorySets[i], x, y, true);
    y += set.bounds().height + Gap;
    right = std::max(right, set.bounds().x + set.bounds().width);
  }
  auto& memo = b.form().add<toolkit::Memo>("Memo2", &page, Rect{x, y, 985 - 4 - x, 638 - 4 - y});
  // A log, not an archive: the oldest lines go once it holds a whole preset load and more.
  memo.setMaxLines(5000);
}

}  // namespace app::pages
