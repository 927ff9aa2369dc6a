// The nine system volume bars: music, mic and effect, each with a current,
// a start and a maximum volume. A user's upward move goes one step per change
// event, and no volume of a source may stand above its maximum.
#include <string>

#include "app/handlers/edit_handlers.h"

namespace app {

namespace {

// Before any change event the current-volume panes count as having accepted 8,
// the start and maximum panes 0.
constexpr int InitialCurrentVolume = 8;
constexpr int InitialLimitVolume = 0;

}  // namespace

void EditHandlers::AttachVolumeBars() {
  std::size_t i = 0;
  for (const VolumeSourceBars& source : controls_.parts().volumes) {
    const auto& bars = source.bars;
    for (int role = CurrentVolume; role < VolumeRoleCount; ++role) {
      toolkit::TrackBar* bar = bars[role];
      volumeBars_[i++] = VolumeBar{bar, bars[CurrentVolume], bars[StartVolume], bars[MaximumVolume],
                                   source.panes[role], static_cast<VolumeRole>(role),
                                   role == CurrentVolume ? InitialCurrentVolume : InitialLimitVolume};
      bar->OnChange = [this](toolkit::TrackBar& b) { SysMusNormalVolBarChange(b); };
      if (toolkit::Control* p = source.panes[role]) p->setCaption(std::to_string(bar->position()));
    }
  }
}

EditHandlers::VolumeBar* EditHandlers::FindVolumeBar(const toolkit::TrackBar& bar) {
  for (VolumeBar& v : volumeBars_)
    if (v.bar == &bar) return &v;
  return nullptr;
}

int EditHandlers::LastAcceptedPosition(const toolkit::TrackBar& bar) const {
  for (const VolumeBar& v : volumeBars_)
    if (v.bar == &bar) return v.lastAccepted;
  return -1;
}

void EditHandlers::SysMusNormalVolBarChange(toolkit::TrackBar& bar) {
  VolumeBar* v = FindVolumeBar(bar);
  if (!v) return;
  // One step up per change event. Moving the bar raises this handler again,
  // nested; that run accepts and writes the step before this one goes on.
  if (bar.position() > v->lastAccepted && !model_.refreshing()) bar.setPosition(v->lastAccepted + 1);
  CoupleVolumes(*v->current, *v->start, *v->maximum, v->role, v->pane);
  v->lastAccepted = bar.position();
  // The nested run has already written this step, and a bar pulled back to
  // where it stood changes nothing: only a value the store does not hold yet
  // goes out, so a drag sends each value once.
  if (model_.storeAt(model_.BankAddress(bar.tag())) != bar.position())
    model_.WriteParameter(bar.tag(), bar.position());
}

void EditHandlers::CoupleVolumes(toolkit::TrackBar& current, toolkit::TrackBar& start, toolkit::TrackBar& maximum, int role,
                                 toolkit::Control* pane) {
  // A refresh shows what the processor holds, within the limits or not.
  const bool limit = !model_.refreshing();
  // Pulling a bar down raises its own change handler, which writes and sends it.
  auto pullDown = [&](toolkit::TrackBar& bar) {
    if (limit && bar.position() > maximum.position()) bar.setPosition(maximum.position());
  };
  toolkit::TrackBar* shown = nullptr;
  switch (role) {
    case CurrentVolume:
      pullDown(current);
      shown = &current;
      break;
    case StartVolume:
      pullDown(start);
      shown = &start;
      break;
    case MaximumVolume:
      pullDown(start);
      pullDown(current);
      shown = &maximum;
      break;
    default:
      return;
  }
  if (pane) pane->setCaption(std::to_string(shown->position()));
}

}  // namespace app
