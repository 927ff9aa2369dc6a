// Peers of push buttons, picture buttons and radio buttons.
#include "platform/kind_peers.h"
#include "platform/peer_look.h"

namespace platform {

namespace {

QString GlyphText(toolkit::PictureButton::Glyph glyph) {
  switch (glyph) {
    case toolkit::PictureButton::Glyph::Minimise: return QString::fromUtf8("—");
    case toolkit::PictureButton::Glyph::Maximise: return QString::fromUtf8("□");
    case toolkit::PictureButton::Glyph::Close: return QString::fromUtf8("✕");
    case toolkit::PictureButton::Glyph::None: break;
  }
  return {};
}

}  // namespace

ButtonPeer::ButtonPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QPushButton(parent)) {
  view()->setFocusPolicy(Qt::NoFocus);
  connect(view(), &QPushButton::clicked, this, [this] { model().userClick(); });
}

void ButtonPeer::apply(toolkit::Property property) {
  if (property == toolkit::Property::Caption) view()->setText(Q(model().caption()));
}

void ButtonPeer::applyLook() {
  QPalette palette = view()->palette();
  SetLive(palette, QPalette::Button, backColour(), Greyed(backColour()));
  SetLive(palette, QPalette::ButtonText, textColour(), DisabledText);
  view()->setPalette(palette);
}

PictureButtonPeer::PictureButtonPeer(toolkit::Control& control, QWidget* parent)
    : PeerOf(control, new QPushButton(parent)) {
  view()->setFocusPolicy(Qt::NoFocus);
  connect(view(), &QPushButton::clicked, this, [this] { model().userClick(); });
}

void PictureButtonPeer::apply(toolkit::Property property) {
  if (property == toolkit::Property::Caption) {
    // The window buttons draw glyphs instead of pictures.
    const auto glyph = model().glyph();
    view()->setText(glyph == toolkit::PictureButton::Glyph::None ? Q(model().caption()) : GlyphText(glyph));
  }
  if (property == toolkit::Property::Picture) applyStyle();
}

void PictureButtonPeer::applyStyle() {
  const auto glyph = model().glyph();
  if (glyph != toolkit::PictureButton::Glyph::None) {
    const bool close = glyph == toolkit::PictureButton::Glyph::Close;
    view()->setStyleSheet(QString("QPushButton{color:#303030;background:transparent;border:none;font-size:15px;}"
                                  "QPushButton:hover{background:%1;color:%2;}")
                              .arg(close ? "#d9443a" : "#bcbcbc", close ? "white" : "#202020"));
    return;
  }
  const QString fg = ColourCss(model().fontColour());
  const QString weight = model().bold() ? "bold" : "normal";
  view()->setStyleSheet(
      (model().pressedLook()
           ? QString("QPushButton{color:%1;font-weight:%2;font-size:14px;border:1px solid #1b5d8c;border-radius:4px;"
                     "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #2f88c6,stop:1 #1d5f92);}")
                 .arg(fg, weight)
           : QString("QPushButton{color:%1;font-weight:%2;font-size:14px;border:1px solid #8c8c8c;border-radius:4px;"
                     "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #f4f4f4,stop:1 #cfcfcf);}"
                     "QPushButton:hover{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #ffffff,stop:1 #dde9f5);}")
                 .arg(fg, weight)) +
      // Last, so it wins over the hover rule: a disabled button is flat grey.
      QString("QPushButton:disabled{color:#969696;border:1px solid #b4b4b4;background:#dedede;}"));
}

RadioButtonPeer::RadioButtonPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QRadioButton(parent)) {
  // The role buttons' handler decides which one is checked (offline it
  // takes a click back), so Qt must not uncheck a sibling on its own.
  view()->setAutoExclusive(false);
  connect(view(), &QRadioButton::clicked, this, [this] {
    model().userClick();
    // A click on a checked button toggles it in Qt; the model says what shows.
    view()->setChecked(model().checked());
  });
}

void RadioButtonPeer::apply(toolkit::Property property) {
  if (property == toolkit::Property::Caption) view()->setText(Q(model().caption()));
  if (property == toolkit::Property::Checked) view()->setChecked(model().checked());
}

void RadioButtonPeer::applyLook() { ShowTextLook(view(), textColour()); }

}  // namespace platform
