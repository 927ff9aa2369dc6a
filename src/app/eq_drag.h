// Marker dragging on the EQ graph: a left press on a band marker focuses the
// band's frequency edit and drags frequency (sideways) and gain (up/down); a
// right press steps the band's Q with sideways moves. The windowing system
// sends every move after a press to the pressed marker; during a Q step a move
// beyond the marker is a move over the image. Mouse moves only compute
// the wanted raw values; EqPoll, on the window's 10 ms timer, commits at most
// one frequency write, one gain write and one curve redraw per tick, so a
// fast drag neither floods the link nor the redraw.
#pragma once

#include "app/main_form.h"
#include "app/binding/refresh.h"

namespace app {

class EqStepping;
class EqView;
class PageSelection;

struct PressPosition {
  int x = 0, y = 0;
};

// What a drag writes, fixed when the marker is pressed from the page's group
// and the marker: the band's frequency and gain edits, or a pass filter's
// frequency pane (no gain). -1 for none.
struct DragTarget {
  int frequencyAddress = -1;
  int gainAddress = -1;
  bool frequencyOnPane = false;
};
DragTarget DragTargetOf(int group, int marker);

class EqDragging {
 public:
  EqDragging(MainForm& form, app::ParameterControls& controls, PageSelection& pages, EqView& view,
             EqStepping& stepping);
  EqDragging(const EqDragging&) = delete;
  EqDragging& operator=(const EqDragging&) = delete;

  // The mouse handlers of EP1..EP12, HPF, LPF (EP13..EP15 are never shown and
  // have none), of the image, the two labels and the frame.
  void WireMouseHandlers();

  void EP1MouseDown(toolkit::Control& sender, toolkit::MouseButton button, int x, int y);
  void EP1MouseMove(toolkit::Control& sender, toolkit::MouseButton button, int x, int y);
  void EP1MouseUp(toolkit::Control& sender, toolkit::MouseButton button, int x, int y);
  void Image1MouseMove(toolkit::MouseButton button, int x, int y);
  void Image1MouseUp(toolkit::MouseButton button);
  void EQlabelMouseUp();
  void AdvPanel1MouseUp();

  // The 10 ms step: commit the drag, then redraw the band edited last. With
  // nothing left to commit or redraw the tick sleeps until the next edit or move.
  void EqPoll();
  bool HasWork() const;

  PressPosition PressPoint;
  int PressedMarker = 0;
  bool MarkerDragging = false;
  bool QStepMode = false;
  int DragBand = 0;
  float DragFrequency = 0;
  float DragGain = 0;
  float DragFrequencyRaw = 0, DragGainRaw = 0;
  float SentFrequencyRaw = 0, SentGainRaw = 0;
  DragTarget Target;  // fixed at the press; the commit writes here

 private:
  int MarkerNumber(const toolkit::Control& sender) const;
  // The edit at an address, when the map holds an edit box there.
  toolkit::Edit* EditAt(int address) const;
  // A point of a marker's own coordinates in those of the image (both lie in the graph panel).
  PressPosition InImage(const toolkit::Control& marker, int x, int y) const;
  void CommitDrag();
  void RedrawLastEdited();
  // A marker drag is one gesture from the press until its last value is
  // written (the commit runs on the tick after the release): the form hears
  // the marker held and let go.
  void HoldMarker(toolkit::Control& marker);
  void LetGoWhenCommitted();

  MainForm& form_;
  app::ParameterControls& controls_;
  PageSelection& pages_;
  EqView& view_;
  EqStepping& stepping_;
  toolkit::Control* heldMarker_ = nullptr;
};

}  // namespace app
