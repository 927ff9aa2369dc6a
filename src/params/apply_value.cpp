// ApplyValue: the one operation that shows a raw value on an edit or a value
// pane in its kind, and, when the user is editing, clamps, stores and sends it.
#include <cmath>

#include "params/refresh.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"

namespace zp {

namespace {
void ShowText(zt::Control& target, const std::string& text) {
  if (target.kind() == zt::Kind::Edit) static_cast<zt::Edit&>(target).setText(text);
  else target.setCaption(text);
}

const std::string& TextOf(const zt::Control& target) {
  return target.kind() == zt::Kind::Edit ? static_cast<const zt::Edit&>(target).text() : target.caption();
}
}  // namespace

void ParameterControls::BindCommonValueBar(int address, int kind, int value, const std::string& text) {
  const KindRange range = ValueKindRange(kind, address);
  const bool before = model_.ProgrammaticSet;
  model_.ProgrammaticSet = true;
  comObjectBar_.setTag(address);
  comObjectBar_.setRange(range.min, range.max);
  comObjectBar_.setPosition(value);
  model_.ProgrammaticSet = before;
  comObjectPane_.setCaption(text);
}

void ParameterControls::ApplyValue(zt::Control& control, int step, ApplyMode mode, double x) {
  // 1. The target, its kind and its address.
  const bool isEdit = control.kind() == zt::Kind::Edit;
  if (isEdit && registry_.isDummy(&control)) return;
  if (!isEdit && control.kind() != zt::Kind::StatusPane) return;
  const int kind = KindFromHint(control.hint());
  if (!isEdit && kind < 6) return;
  const int e = model_.ActiveQAddress(control.tag());

  // 2. The step, before any clamping.
  if (mode == EditMode) {
    if (step == StepUp) x += 1;
    else if (step == StepDown) x -= 1;
  }

  // 3. Clamp into the kind's range and show the text.
  int t = 0;
  if (kind == 4 && mode == DisplayMode) {
    // Shown as the image holds it, unclamped (the text lookup stays inside the table).
    // A refresh hands in the value of whichever Q slot it is at, but the edit
    // stands for the slot the band's type uses: keep that slot's own value, or
    // the inactive Q would be copied over the active one in image and store.
    t = model_.imageAt(e);
    ShowText(control, std::string(QText(t)));
  } else {
    int bandType = 0;
    if (kind == 4) {
      const EqField f = model_.LocateEqField(e);
      if (!f.none()) bandType = model_.imageAt(e - f.field);
    }
    const KindRange range = ValueKindRange(kind, e, bandType);
    t = ClampTruncate(x, range.min, range.max);  // 4. whole numbers from here on
    if (KindHasText(kind)) ShowText(control, ValueKindText(kind, t));
  }
  // Which edit the keys and the wheel step is the person's choice alone:
  // showing a value, even a frequency, never retargets them.
  if (kind >= 2 && kind <= 4) NoteFocusedBand(control);

  // 5. Move the track bar that shows the same address, without its handler acting.
  if (zt::Control* bar = registry_.controlAt(e); bar && bar->kind() == zt::Kind::TrackBar && kind != 2) {
    SetBarQuietly(static_cast<zt::TrackBar&>(*bar), t);
  } else if (zt::Control* paneBar = registry_.paneAt(e); paneBar && paneBar->kind() == zt::Kind::TrackBar) {
    SetBarQuietly(static_cast<zt::TrackBar&>(*paneBar), t);
  }

  // 6. EQ kinds keep image and store in step themselves.
  if (IsEqValueKind(kind)) {
    model_.setImage(GroupOf(e), SlotOf(e), t);
    model_.setStore(GroupOf(model_.BankAddress(e)), SlotOf(e), t);
  }
  // 7. A user's value is written and sent.
  if (mode == EditMode) model_.WriteParameter(e, t);

  // 8. Bookkeeping, not during a bulk update.
  if (model_.BulkUpdate) return;
  if (IsEqRelatedKind(kind)) {
    MarkEdited({e, t});
    if (IsEqValueKind(kind)) ShowBandInPanel(e);
  } else if (isEdit) {
    BindCommonValueBar(e, kind, t, TextOf(control));
  }
}

}  // namespace zp
