// Peers of labels, status panes, group boxes and panels.
#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

#include "platform/kind_peers.h"
#include "platform/peer_look.h"

namespace platform {

namespace {

// Right and Centre map directly; Left, and any value the switch does not name, falls through to
// left alignment, vertically centred like Right.
Qt::Alignment AlignmentOf(toolkit::Alignment alignment) {
  switch (alignment) {
    case toolkit::Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case toolkit::Alignment::Centre: return Qt::AlignCenter;
    case toolkit::Alignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// A panel with a caption (the EQ graph's markers) is a round badge showing it.
void ShowPanelBadge(QWidget* frame, const toolkit::Control& control) {
  // Only direct children named badgeText are looked up, so repeated calls reuse the one label made
  // on the first captioned call instead of stacking new ones.
  auto* text = frame->findChild<QLabel*>("badgeText", Qt::FindDirectChildrenOnly);
  if (control.caption().empty()) {
    if (text) text->hide();
    return;
  }
  if (!text) {
    text = new QLabel(frame);
    text->setObjectName("badgeText");
    text->setAlignment(Qt::AlignCenter);
    // The badge text lets the mouse through to the frame beneath it.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  const QString caption = QString::fromStdString(control.caption());
  const int width = control.bounds().width, height = control.bounds().height;
  text->setGeometry(0, 0, width, height);
  // "HPF" and "LPF" on their small discs: the font shrinks until the text fits
  // inside the round edge, never below 6 px.
  QFont font = text->font();
  font.setBold(control.bold());
  int pixels = control.fontSize();
  // Starting at the control's font size, each step tries one pixel smaller until the caption fits
  // within the badge's width less 4 px; a 24 px wide badge needs the text within 20 px. If no size
  // above 6 fits, the loop ends at 6 and that size is used.
  for (; pixels > 6; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(caption) <= width - 4) break;
  }
  font.setPixelSize(pixels);
  text->setFont(font);
  text->setText(caption);
  text->show();
}

}  // namespace

LabelPeer::LabelPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QLabel(parent)) {
  // A label without mouse handlers lets the mouse through to what lies below.
  view()->setAttribute(Qt::WA_TransparentForMouseEvents, !control.OnMouseDown && !control.OnClick);
}

// The alignment is applied together with the caption, so an alignment set earlier shows once the
// caption is next applied.
void LabelPeer::apply(toolkit::Property property) {
  if (property == toolkit::Property::Caption) {
    view()->setAlignment(AlignmentOf(model().alignment()));
    view()->setText(Q(model().caption()));
  }
  // Raising on a move or a show keeps a stays-on-top label above siblings created or shown after
  // it.
  if ((property == toolkit::Property::Bounds || property == toolkit::Property::Visible) && model().staysOnTop()) view()->raise();
}

void LabelPeer::applyLook() { ShowTextLook(view(), textColour()); }

// Handled presses and moves are swallowed, and a release also fires OnClick when the control has
// one.
bool LabelPeer::filter(QEvent* event) { return forwardMouse(event, true, true); }

StatusPanePeer::StatusPanePeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QLabel(parent)) {
  view()->setFrameShape(QFrame::Panel);
  view()->setFrameShadow(QFrame::Sunken);
  view()->setAlignment(Qt::AlignCenter);
}

void StatusPanePeer::apply(toolkit::Property property) {
  if (property == toolkit::Property::Caption) view()->setText(Q(model().caption()));
}

void StatusPanePeer::applyLook() {
  QPalette palette = view()->palette();
  SetLive(palette, QPalette::WindowText, textColour(), DisabledText);
  SetLive(palette, QPalette::Window, QColor(244, 244, 244), DisabledBase);
  // Auto-fill makes the pane paint its own light grey window colour instead of showing its
  // parent's.
  view()->setAutoFillBackground(true);
  view()->setPalette(palette);
}

void GroupBoxPeer::apply(toolkit::Property property) {
  if (property == toolkit::Property::Caption) view()->setTitle(Q(model().caption()));
}

void GroupBoxPeer::applyLook() { ShowTextLook(view(), textColour()); }

void PanelPeer::apply(toolkit::Property property) {
  // A font change alters which pixel size fits the badge, so it rebuilds the badge just as a
  // caption change does.
  if (property == toolkit::Property::Caption || property == toolkit::Property::Font) ShowPanelBadge(view(), model());
}

void PanelPeer::applyLook() {
  if (!model().caption().empty()) {
    // The EQ markers: round, captioned, few.
    const int radius = std::min(model().bounds().width, model().bounds().height) / 2;
    // The radius is half the shorter side, so a square badge becomes a circle: a 20 by 16 panel
    // gets an 8 px radius. The frame rule is keyed to this frame's object name, and the QLabel
    // rule styles the badge text.
    view()->setStyleSheet(QString("QFrame#%1{background:%2;border:1px solid rgb(90,90,90);border-radius:%3px;}"
                                  "QLabel{color:%4;background:transparent;font-weight:%5;}")
                              .arg(view()->objectName(), ColourCss(model().colour()))
                              .arg(radius)
                              .arg(ColourCss(model().fontColour()), model().bold() ? "bold" : "normal"));
    return;
  }
  // Uncaptioned panels are coloured through the palette, filled with the control's colour.
  QPalette palette = view()->palette();
  palette.setColor(QPalette::Window, backColour());
  view()->setAutoFillBackground(true);
  view()->setPalette(palette);
}

}  // namespace platform
