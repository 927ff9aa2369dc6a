// What the peers share to colour their widgets: the greyed colours of a
// disabled control and the helpers that set a role for both states.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <utility>

#include "toolkit/control.h"

namespace platform {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline QString ColourCss(toolkit::Colour c) { return QString("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b); }

// The greyed colours of a disabled control.
inline const QColor DisabledText(150, 150, 150);
inline const QColor DisabledBase(236, 236, 236);
inline const QColor DisabledButton(222, 222, 222);
inline const QColor DisabledTrack(190, 190, 190);

// A role's colour while the control is usable; a disabled control draws the
// greyed colour instead (setColor(role, c) alone would paint it in every state).
inline void SetLive(QPalette& palette, QPalette::ColorRole role, const QColor& live, const QColor& disabled) {
  palette.setColor(QPalette::Active, role, live);
  palette.setColor(QPalette::Inactive, role, live);
  palette.setColor(QPalette::Disabled, role, disabled);
}

// The role's usable colour as the style gave it, greyed when disabled.
inline void KeepLive(QPalette& palette, QPalette::ColorRole role, const QColor& disabled) {
  SetLive(palette, role, palette.color(QPalette::Active, role), disabled);
}

// Roles that keep the style's colours while usable and grey out when disabled.
inline void KeepLive(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> greyed) {
  QPalette palette = widget->palette();
  for (const auto& [role, disabled] : greyed) KeepLive(palette, role, disabled);
  widget->setPalette(palette);
}

// A colour as a disabled control shows it: towards the light grey of the page.
inline QColor Greyed(const QColor& c) {
  const int grey = (c.red() * 11 + c.green() * 16 + c.blue() * 5) / 32;
  const int light = (grey + 2 * 224) / 3;
  return QColor(light, light, light);
}

// Labels, radio buttons and group boxes: text in the control's font colour.
inline void ShowTextLook(QWidget* widget, const QColor& text) {
  QPalette palette = widget->palette();
  SetLive(palette, QPalette::WindowText, text, DisabledText);
  KeepLive(palette, QPalette::Text, DisabledText);
  widget->setPalette(palette);
}

}  // namespace platform
