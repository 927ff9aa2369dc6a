// ApplyValue: the one operation that shows a raw value on an edit or a value
// pane in its kind, and, when the user is editing, clamps, stores and sends it.
#include <cmath>

#include "app/binding/refresh.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"

namespace app {

namespace {
void ShowText(toolkit::Control& target, const std::string& text) {
  if (target.kind() == toolkit::Kind::Edit) static_cast<toolkit::Edit&>(target).setText(text);
  else target.setCaption(text);
}

const std::string& TextOf(const toolkit::Control& target) {
  return target.kind() == toolkit::Kind::Edit ? static_cast<const toolkit::Edit&>(target).text() : target.caption();
}
}  // namespace

void ParameterControls::BindCommonValueBar(int address, int kind, int value, const std::string& text) {
  const params::KindRange range = params::ValueKindRange(kind, address);
  {
    const params::FlagScope quiet = model_.ProgrammaticScope();
    comObjectBar_.setTag(address);
    comObjectBar_.setRange(range.min, range.max);
    comObjectBar_.setPosition(value);
  }
  comObjectPane_.setCaption(text);
}

void ParameterControls::ApplyValue(toolkit::Control& control, int step, ApplyMode mode, double x) {
  // 1. The target, its kind and its address.
  const bool isEdit = control.kind() == toolkit::Kind::Edit;
  if (isEdit && registry_.isDummy(&control)) return;
  if (!isEdit && control.kind() != toolkit::Kind::StatusPane) return;
  const int kind = params::KindFromHint(control.hint());
  // Value panes show the kinds of their own, never an EQ band's.
  if (!isEdit && kind < params::KindNumber(params::ValueKind::HighPassFrequency)) return;
  const int e = model_.ActiveQAddress(control.tag());

  // 2. The step, before any clamping.
  if (mode == EditMode) {
    if (step == StepUp) x += 1;
    else if (step == StepDown) x -= 1;
  }

  // 3. Clamp into the kind's range and show the text.
  int t = 0;
  const bool isQ = kind == params::KindNumber(params::ValueKind::EqQ);
  if (isQ && mode == DisplayMode) {
    // Shown as the image holds it, unclamped (the text lookup stays inside the table).
    // A refresh hands in the value of whichever Q slot it is at, but the edit
    // stands for the slot the band's type uses: keep that slot's own value, or
    // the inactive Q would be copied over the active one in image and store.
    t = model_.imageAt(e);
    ShowText(control, std::string(params::QText(t)));
  } else {
    int bandType = 0;
    if (isQ) {
      const params::EqField f = model_.LocateEqField(e);
      if (!f.none()) bandType = model_.imageAt(e - f.field);
    }
    const params::KindRange range = params::ValueKindRange(kind, e, bandType);
    t = params::ClampTruncate(x, range.min, range.max);  // 4. whole numbers from here on
    if (params::KindHasText(kind)) ShowText(control, params::ValueKindText(kind, t));
  }
  // Which edit the keys and the wheel step is the person's choice alone:
  // showing a value, even a frequency, never retargets them.
  if (params::IsEqBandEditKind(kind)) NoteFocusedBand(control);

  // 5. Move the track bar that shows the same address, without its handler acting.
  if (toolkit::Control* bar = registry_.controlAt(e); bar && bar->kind() == toolkit::Kind::TrackBar &&
                                                 kind != params::KindNumber(params::ValueKind::EqFrequency)) {
    SetBarQuietly(static_cast<toolkit::TrackBar&>(*bar), t);
  } else if (toolkit::Control* paneBar = registry_.paneAt(e); paneBar && paneBar->kind() == toolkit::Kind::TrackBar) {
    SetBarQuietly(static_cast<toolkit::TrackBar&>(*paneBar), t);
  }

  // 6. EQ kinds show the value they hold in the image; the store keeps what the
  // processor or the file holds (showing a value never writes it). A user's
  // value gets there through WriteParameter below.
  if (params::IsEqValueKind(kind) && mode == DisplayMode) model_.setImage(params::GroupOf(e), params::SlotOf(e), t);
  // 7. A user's value is written and sent.
  if (mode == EditMode) model_.WriteParameter(e, t);

  // 8. Bookkeeping, not during a bulk update.
  if (model_.bulkUpdating()) return;
  if (params::IsEqRelatedKind(kind)) {
    // The graph and the band panel belong to the page on screen: an edit of
    // the page left behind applies its text after the switch, and must not
    // draw its band on this page's graph or put it in this page's panel.
    if (params::GroupOf(e) != model_.CurrentEqGroup) return;
    MarkEdited({e, t});
    if (params::IsEqValueKind(kind)) ShowBandInPanel(e);
  } else if (isEdit) {
    BindCommonValueBar(e, kind, t, TextOf(control));
  }
}

}  // namespace app
