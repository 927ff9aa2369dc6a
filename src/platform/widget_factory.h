// Creates the widget for a control of each kind.
#pragma once

#include <QWidget>

#include "toolkit/control.h"

namespace zq {

QWidget* CreateWidgetFor(zt::Control& control, QWidget* parent);

}  // namespace zq
