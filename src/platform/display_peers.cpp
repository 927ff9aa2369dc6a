// Peers of what only shows: level meters, progress bars, images, the page
// control and logs.
#include <QEvent>
#include <QTimer>

#include "platform/kind_peers.h"
#include "platform/peer_look.h"

namespace platform {

void LevelMeterPeer::apply(toolkit::Property) {
  view()->setLevel(model().value(), model().maxValue(), model().peak(), model().clipped());
}

bool LevelMeterPeer::filter(QEvent* event) {
  // A click on a meter puts its clip mark out.
  if (event->type() == QEvent::MouseButtonRelease) model().userClick();
  return false;
}

void ProgressBarPeer::apply(toolkit::Property) {
  view()->setRange(model().min(), model().max());
  view()->setValue(model().position());
}

void ImagePeer::apply(toolkit::Property property) {
  if (property == toolkit::Property::Picture) view()->setCanvas(model().canvas());
}

void PageControlPeer::apply(toolkit::Property property) {
  if (property != toolkit::Property::ActivePage && property != toolkit::Property::Items) return;
  if (model().activePage() < view()->count()) view()->setCurrentIndex(model().activePage());
}

MemoPeer::MemoPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QPlainTextEdit(parent)) {
  view()->setReadOnly(true);
  view()->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void MemoPeer::apply(toolkit::Property property) {
  // Logs grow by many lines a second: the widget catches up at most every
  // 100 ms, and not at all while it is hidden (it does when shown), so a
  // hidden log never wakes the program.
  if (property != toolkit::Property::Lines || syncPending_ || !widget() || !widget()->isVisible()) return;
  syncPending_ = true;
  QTimer::singleShot(100, this, [this] {
    syncPending_ = false;
    if (widget() && widget()->isVisible()) sync();
  });
}

bool MemoPeer::filter(QEvent* event) {
  if (event->type() == QEvent::Show) sync();
  return false;
}

void MemoPeer::sync() {
  auto& memo = model();
  auto* text = view();
  if (memo.maxLines() > 0) text->setMaximumBlockCount(static_cast<int>(memo.maxLines()));
  const auto& lines = memo.lines();
  const std::uint64_t fresh = memo.linesAdded() - linesShown_;
  if (lines.empty() || fresh > lines.size() || memo.clears() != clearsShown_) {
    text->clear();
    for (const auto& line : lines) text->appendPlainText(Q(line));
  } else {
    for (std::size_t i = lines.size() - static_cast<std::size_t>(fresh); i < lines.size(); ++i)
      text->appendPlainText(Q(lines[i]));
  }
  linesShown_ = memo.linesAdded();
  clearsShown_ = memo.clears();
}

}  // namespace platform
