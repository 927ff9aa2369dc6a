/*
 * Builds the main window's Tab order and installs its keyboard shortcuts. ReadingOrder walks the
 * form's controls once per area: first the groups beside the page control, then each page. It
 * groups the field kinds by the box directly under that area, sorts the boxes and then each box's
 * fields into rows, and maps the result to the widgets that accept Tab focus. The page shortcuts
 * look up the visible page-opening picture buttons again on each key press and click them, so the
 * strip is never cached.
 */
#include "platform/keyboard_navigation.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

#include "app/main_form.h"
#include "platform/form_view.h"

namespace platform {

namespace {

// Controls whose top edges differ by less than this sit on one row.
constexpr int RowTolerance = 10;

// Only these kinds enter the Tab order; any other kind is left out.
bool TakesFields(toolkit::Kind kind) {
  using toolkit::Kind;
  return kind == Kind::Edit || kind == Kind::ComboBox || kind == Kind::TrackBar || kind == Kind::RadioButton ||
         kind == Kind::ValueList;
}

struct Placed {
  const toolkit::Control* control;
  int x, y;
};

// Position of a control inside `top`, one of its ancestors.
Placed PlaceIn(const toolkit::Control& control, const toolkit::Control* top) {
  // Adds the offset of each ancestor below top to the control's own bounds; with top null the walk
  // runs to the root.
  int x = control.bounds().x, y = control.bounds().y;
  for (const toolkit::Control* p = control.parent(); p && p != top; p = p->parent()) {
    x += p->bounds().x;
    y += p->bounds().y;
  }
  return {&control, x, y};
}

// Rows top to bottom, each left to right.
void SortReadingOrder(std::vector<Placed>& items) {
  // A stable sort, so controls with equal tops keep the form's order.
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
  for (std::size_t row = 0; row < items.size();) {
    // A row starts at its first item and takes each following item whose top is less than
    // RowTolerance below that item's top, so tops 0, 6 and 12 give rows {0, 6} and {12}; each row
    // is then sorted by x.
    std::size_t end = row + 1;
    while (end < items.size() && items[end].y - items[row].y < RowTolerance) ++end;
    std::stable_sort(items.begin() + static_cast<long>(row), items.begin() + static_cast<long>(end),
                     [](const Placed& a, const Placed& b) { return a.x < b.x; });
    row = end;
  }
}

// The ancestor of `control` that is a direct child of `top`, or null.
const toolkit::Control* BoxUnder(const toolkit::Control& control, const toolkit::Control* top) {
  const toolkit::Control* c = &control;
  while (c->parent() && c->parent() != top) c = c->parent();
  // The walk reached the root without meeting top, so the control is not under it.
  return c->parent() == top ? c : nullptr;
}

// The fields under `top`, box by box in reading order.
void AppendFields(const app::MainForm& form, const toolkit::Control* top, const toolkit::Control* skip,
                  std::vector<const toolkit::Control*>& out) {
  std::vector<Placed> boxes;
  std::vector<std::pair<const toolkit::Control*, Placed>> fields;  // box, field
  for (const auto& owned : form.controls()) {
    const toolkit::Control& c = *owned;
    // Controls with zero width are left out.
    if (!TakesFields(c.kind()) || c.bounds().width == 0) continue;
    const toolkit::Control* box = BoxUnder(c, top);
    // Fields outside top, or inside the skipped box, are dropped; a field that is itself a direct
    // child of top counts as its own box.
    if (!box || box == skip) continue;
    if (std::none_of(boxes.begin(), boxes.end(), [&](const Placed& p) { return p.control == box; }))
      boxes.push_back({box, box->bounds().x, box->bounds().y});
    fields.push_back({box, PlaceIn(c, top)});
  }
  SortReadingOrder(boxes);
  for (const Placed& box : boxes) {
    std::vector<Placed> inBox;
    for (const auto& [owner, placed] : fields)
      if (owner == box.control) inBox.push_back(placed);
    SortReadingOrder(inBox);
    for (const Placed& p : inBox) out.push_back(p.control);
  }
}

// Page buttons in the strip, left to right, as the person sees them.
std::vector<toolkit::Control*> StripButtons(const app::MainForm& form) {
  std::vector<toolkit::Control*> buttons;
  for (const auto& owned : form.controls())
    if (auto* button = dynamic_cast<toolkit::PictureButton*>(owned.get()); button && button->opensPage() && button->visible())
      buttons.push_back(button);
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const toolkit::Control* a, const toolkit::Control* b) { return a->bounds().x < b->bounds().x; });
  return buttons;
}

}  // namespace

std::vector<QWidget*> ReadingOrder(app::MainForm& form, const FormView& view) {
  std::vector<const toolkit::Control*> order;
  // The EQ side groups sit left of the graph, above every page's fields.
  AppendFields(form, form.pageControl().parent(), &form.pageControl(), order);
  for (int page = 0; page < app::MainForm::PageCount; ++page) AppendFields(form, &form.page(page), nullptr, order);
  std::vector<QWidget*> widgets;
  for (const toolkit::Control* c : order)
    if (QWidget* w = view.widgetOf(*c); w && w->focusPolicy() & Qt::TabFocus) widgets.push_back(w);
  return widgets;
}

void SetReadingTabOrder(app::MainForm& form, const FormView& view) {
  const std::vector<QWidget*> order = ReadingOrder(form, view);
  // Chains each neighbouring pair; with fewer than two widgets nothing changes.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void InstallPageShortcuts(QWidget& window, app::MainForm& form) {
  for (int n = 1; n <= 8; ++n) {
    // Ctrl+1 to Ctrl+8 click the nth strip button from the left; a number beyond the button count
    // does nothing.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + n)), &window);
    // The lambda holds form by reference, so form must outlive the window that owns the shortcut.
    QObject::connect(shortcut, &QShortcut::activated, &window, [&form, n] {
      const auto buttons = StripButtons(form);
      if (n <= static_cast<int>(buttons.size())) buttons[static_cast<std::size_t>(n - 1)]->userClick();
    });
  }
  // Ctrl+Tab steps to the next page button in the strip, Ctrl+Shift+Tab back.
  const auto step = [&form](int direction) {
    const auto buttons = StripButtons(form);
    if (buttons.empty()) return;
    const int active = form.pageControl().activePage();
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const toolkit::Control* b) { return b->tag() == active; });
    const int count = static_cast<int>(buttons.size());
    // When no button matches the active page, forward starts from -1 so the first button is
    // clicked, and backward starts from 0 so it wraps to the last: with 3 buttons, (0 - 1 + 3) % 3
    // = 2.
    const int at = it == buttons.end() ? (direction > 0 ? -1 : 0) : static_cast<int>(it - buttons.begin());
    buttons[static_cast<std::size_t>((at + direction + count) % count)]->userClick();
  };
  auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), &window);
  QObject::connect(next, &QShortcut::activated, &window, [step] { step(1); });
  // Qt reports Shift+Tab as Key_Backtab, so the backward shortcut is bound to that key together
  // with Shift.
  auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &window);
  QObject::connect(previous, &QShortcut::activated, &window, [step] { step(-1); });
}

void InstallLinkWindowShortcut(QWidget& window, std::function<void()> showLinkWindow) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), &window);
  // The window parents the shortcut and is the connection's context, so both go when the window
  // goes.
  QObject::connect(shortcut, &QShortcut::activated, &window, std::move(showLinkWindow));
}

}  // namespace platform
