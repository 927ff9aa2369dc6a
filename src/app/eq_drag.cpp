#include "app/eq_drag.h"

#include "app/eq_stepping.h"
#include "app/eq_view.h"
#include "app/page_selection.h"
#include "eq/band_table.h"
#include "eq/marker_drag.h"

namespace app {

namespace {
constexpr int QStepPixels = 3;     // over the image, one Q step per 3 pixels sideways
constexpr int MicPageGroup = params::GroupMic1;
constexpr int MicHighPassSlot = 12;  // the mic EQ's high-pass band in the band table
constexpr int LastShownBandMarker = 11;  // EP13..EP15 never show: no EQ has more than 12 bands

constexpr float NothingAsked = -1.0f;  // no raw value is negative

bool IsPassMarker(int marker) { return marker >= eq::HighPassMarker; }

bool Inside(const toolkit::Control& control, int x, int y) {
  return x >= 0 && y >= 0 && x < control.bounds().width && y < control.bounds().height;
}
}  // namespace

DragTarget DragTargetOf(int group, int marker) {
  if (group < 0 || group >= params::GroupCount) return {};
  const auto g = static_cast<std::size_t>(group);
  if (marker >= 0 && marker < params::EqBandCount[g]) {
    const int frequency = params::EqAddress(group, marker, params::EqFrequencyField);
    return {frequency, frequency + 1, false};
  }
  const int e = eq::PassFilterSlot(group);
  if (e < 0) return {};
  if (marker == eq::HighPassMarker) return {params::Address(group, e + 1), -1, true};
  if (marker == eq::LowPassMarker) return {params::Address(group, e + 3), -1, true};
  return {};
}

EqDragging::EqDragging(MainForm& form, app::ParameterControls& controls, PageSelection& pages, EqView& view,
                       EqStepping& stepping)
    : form_(form), controls_(controls), pages_(pages), view_(view), stepping_(stepping) {}

void EqDragging::WireMouseHandlers() {
  for (int i = 0; i < MainForm::MarkerCount; ++i) {
    if (i > LastShownBandMarker && !IsPassMarker(i)) continue;
    toolkit::Panel& marker = view_.marker(i);
    marker.OnMouseDown = [this](toolkit::Control& s, toolkit::MouseButton b, int x, int y) { EP1MouseDown(s, b, x, y); };
    marker.OnMouseMove = [this](toolkit::Control& s, toolkit::MouseButton b, int x, int y) { EP1MouseMove(s, b, x, y); };
    marker.OnMouseUp = [this](toolkit::Control& s, toolkit::MouseButton b, int x, int y) { EP1MouseUp(s, b, x, y); };
  }
  toolkit::Image& image = view_.image();
  image.OnMouseMove = [this](toolkit::Control&, toolkit::MouseButton b, int x, int y) { Image1MouseMove(b, x, y); };
  image.OnMouseUp = [this](toolkit::Control&, toolkit::MouseButton b, int, int) { Image1MouseUp(b); };
  for (const char* name : {"EQlabel", "EQPassLabel"})
    form_.get<toolkit::Label>(name).OnMouseUp = [this](toolkit::Control&, toolkit::MouseButton, int, int) { EQlabelMouseUp(); };
  form_.get<toolkit::Panel>("AdvPanel1").OnMouseUp = [this](toolkit::Control&, toolkit::MouseButton, int, int) {
    AdvPanel1MouseUp();
  };
}

int EqDragging::MarkerNumber(const toolkit::Control& sender) const {
  for (int i = 0; i < MainForm::MarkerCount; ++i)
    if (form_.EqMarkers()[static_cast<std::size_t>(i)] == &sender) return sender.tag();
  return -1;
}

toolkit::Edit* EqDragging::EditAt(int address) const {
  toolkit::Control* c = controls_.registry().controlAt(address);
  if (!c || c->kind() != toolkit::Kind::Edit || controls_.registry().isDummy(c)) return nullptr;
  return static_cast<toolkit::Edit*>(c);
}

PressPosition EqDragging::InImage(const toolkit::Control& marker, int x, int y) const {
  const toolkit::Rect& image = view_.image().bounds();
  return {marker.bounds().x + x - image.x, marker.bounds().y + y - image.y};
}

void EqDragging::EP1MouseDown(toolkit::Control& sender, toolkit::MouseButton button, int x, int y) {
  sender.setCursor(toolkit::Cursor::Cross);
  PressPoint = {x, y};
  MarkerDragging = true;
  HoldMarker(sender);
  if (QStepMode) {  // a press during a Q step keeps stepping
    PressPoint = InImage(sender, x, y);
    return;
  }

  PressedMarker = MarkerNumber(sender);
  if (PressedMarker < 0 || PressedMarker >= MainForm::MarkerCount || !form_.MainWindowShown) return;

  QStepMode = false;
  // Each press starts from nothing asked and nothing sent, so a drag commits
  // whatever it asks for, even the raw value the last drag (of this or another
  // band) sent, or the first table entry right after start-up.
  DragFrequencyRaw = SentFrequencyRaw = NothingAsked;
  DragGainRaw = SentGainRaw = NothingAsked;
  const int g = controls_.model().CurrentEqGroup;
  // The addresses come from the page's group and the marker now: a redraw of
  // another group before the commit refills the band table, never the target.
  Target = DragTargetOf(g, PressedMarker);
  if (g < 0 || g >= params::GroupCount) return;
  const int m = PressedMarker;
  const int frequencyAddress = params::EqAddress(g, m, params::EqFrequencyField);
  const int qAddress = frequencyAddress + 2;

  if (button == toolkit::MouseButton::Left) {
    if (!IsPassMarker(m)) {
      if (toolkit::Edit* edit = EditAt(frequencyAddress)) stepping_.MusFreEdit1Click(*edit);
    } else if (pages_.CurrentPageCode / 256 == MicPageGroup) {
      // The mic high-pass band with its label, and its bar to step with the keys.
      if (controls_.drawEq) controls_.drawEq(MicHighPassSlot, MicPageGroup);
      form_.get<toolkit::TrackBar>("MicHPFreBar").setFocus();
    }
  } else if (button == toolkit::MouseButton::Right) {
    if (IsPassMarker(m)) {
      MarkerDragging = false;
      return;
    }
    if (toolkit::Edit* q = EditAt(qAddress)) {
      if (q->enabled()) stepping_.MusFreEdit1Click(*q);
      QStepMode = true;
      // A Q step measures sideways moves in the image's coordinates, over the
      // marker and beyond it alike.
      PressPoint = InImage(sender, x, y);
    }
  }
}

void EqDragging::EP1MouseMove(toolkit::Control& sender, toolkit::MouseButton button, int x, int y) {
  // The marker keeps getting the moves once the mouse has left it: during a
  // Q step those are moves over the image, one step per 3 pixels (which also
  // ends the marker's own per-event stepping, as a move over the image does).
  if (QStepMode && !Inside(sender, x, y) && form_.MainWindowShown) {
    const PressPosition at = InImage(sender, x, y);
    Image1MouseMove(button, at.x, at.y);
    return;
  }
  if (!MarkerDragging || !form_.MainWindowShown || PressedMarker == -1) return;
  if (QStepMode) {
    if (IsPassMarker(PressedMarker)) return;
    const PressPosition at = InImage(sender, x, y);
    // Every move event over the marker is one step, whatever its distance.
    stepping_.StepFocusedValue(at.x > PressPoint.x ? app::StepUp : at.x < PressPoint.x ? app::StepDown : app::StepNone);
    PressPoint = at;
    DragBand = PressedMarker;
    return;
  }

  // The grip point stays where the marker was taken; the marker moves under it.
  const toolkit::Rect& image = view_.image().bounds();
  const eq::MarkerDragResult moved = eq::DragMarker({PressedMarker, sender.bounds(), x - PressPoint.x,
                                                      y - PressPoint.y, form_.pageControl().activePage(),
                                                      image.width, image.height});
  sender.setBounds(moved.bounds);
  DragFrequency = moved.frequency;
  DragGain = moved.gain;
  DragBand = PressedMarker;
  DragFrequencyRaw = moved.frequencyRaw;
  DragGainRaw = moved.gainRaw;
  form_.Timer1.wake();
}

void EqDragging::EP1MouseUp(toolkit::Control& sender, toolkit::MouseButton button, int x, int y) {
  // The release of a Q step that left the marker is a release over the image.
  if (QStepMode && !Inside(sender, x, y)) {
    Image1MouseUp(button);
    sender.setCursor(toolkit::Cursor::Default);
    LetGoWhenCommitted();
    return;
  }
  QStepMode = false;
  if (MarkerDragging) {
    MarkerDragging = false;
    sender.setCursor(toolkit::Cursor::Default);
  }
  LetGoWhenCommitted();
}

void EqDragging::Image1MouseMove(toolkit::MouseButton button, int x, int y) {
  if (button != toolkit::MouseButton::Right || !QStepMode || PressedMarker < 0 || IsPassMarker(PressedMarker)) return;
  view_.image().setCursor(toolkit::Cursor::Cross);
  if (x - PressPoint.x >= QStepPixels) stepping_.StepFocusedValue(app::StepUp);
  else if (PressPoint.x - x >= QStepPixels) stepping_.StepFocusedValue(app::StepDown);
  else return;
  MarkerDragging = false;
  PressPoint = {x, y};
  DragBand = PressedMarker;
}

void EqDragging::Image1MouseUp(toolkit::MouseButton button) {
  if (button == toolkit::MouseButton::Right && QStepMode) {
    MarkerDragging = false;
    QStepMode = false;
    if (PressedMarker >= 0 && !IsPassMarker(PressedMarker)) {
      const int g = controls_.model().CurrentEqGroup;
      if (g >= 0 && g < params::GroupCount) {
        const int qAddress = params::EqAddress(g, PressedMarker, params::EqQField);
        if (toolkit::Edit* q = EditAt(qAddress); q && q->enabled()) stepping_.MusFreEdit1Click(*q);
      }
      view_.image().setCursor(toolkit::Cursor::Default);
    }
  } else if (button == toolkit::MouseButton::Left) {
    QStepMode = false;
    MarkerDragging = false;
  }
  LetGoWhenCommitted();
}

void EqDragging::EQlabelMouseUp() {
  QStepMode = false;
  MarkerDragging = false;
  LetGoWhenCommitted();
}

void EqDragging::AdvPanel1MouseUp() {
  QStepMode = false;
  MarkerDragging = false;
  LetGoWhenCommitted();
}

void EqDragging::HoldMarker(toolkit::Control& marker) {
  if (heldMarker_ == &marker) return;
  if (heldMarker_) form_.tellUserAction(*heldMarker_, toolkit::UserAction::LetGo);
  heldMarker_ = &marker;
  form_.tellUserAction(marker, toolkit::UserAction::Held);
}

void EqDragging::LetGoWhenCommitted() {
  if (!heldMarker_ || MarkerDragging || QStepMode) return;
  if (DragFrequencyRaw != SentFrequencyRaw || DragGainRaw != SentGainRaw) {
    form_.Timer1.wake();  // the tick commits the last values, then lets go
    return;
  }
  toolkit::Control* marker = heldMarker_;
  heldMarker_ = nullptr;
  form_.tellUserAction(*marker, toolkit::UserAction::LetGo);
}

void EqDragging::CommitDrag() {
  const bool frequencyChanged = DragFrequencyRaw != SentFrequencyRaw;
  const bool gainChanged = DragGainRaw != SentGainRaw;
  if (!frequencyChanged && !gainChanged) return;
  // The pass filters' frequency lives on a value pane and they have no gain.
  app::Registry& registry = controls_.registry();
  toolkit::Control* frequency =
      Target.frequencyOnPane ? registry.paneAt(Target.frequencyAddress) : registry.controlAt(Target.frequencyAddress);
  toolkit::Control* gain = registry.controlAt(Target.gainAddress);
  if (frequencyChanged) {
    if (frequency) controls_.ApplyValue(*frequency, app::StepNone, app::EditMode, DragFrequencyRaw);
    SentFrequencyRaw = DragFrequencyRaw;
  }
  if (gainChanged) {
    SentGainRaw = DragGainRaw;
    if (gain) controls_.ApplyValue(*gain, app::StepNone, app::EditMode, DragGainRaw);
  }
}

void EqDragging::RedrawLastEdited() {
  const std::optional<AddressValue> edited = view_.TakeEditToRedraw();
  if (!edited) return;
  const int address = edited->address;
  const params::EqField field = controls_.model().LocateEqField(address);
  if (field.band == 255) return;  // the reverb group has no graph of its own
  if (controls_.drawEq) controls_.drawEq(field.band, params::GroupOf(address));
}

void EqDragging::EqPoll() {
  CommitDrag();
  LetGoWhenCommitted();
  RedrawLastEdited();
  if (!HasWork()) form_.Timer1.sleep();
}

bool EqDragging::HasWork() const {
  return DragFrequencyRaw != SentFrequencyRaw || DragGainRaw != SentGainRaw || view_.RedrawPending();
}

}  // namespace app
