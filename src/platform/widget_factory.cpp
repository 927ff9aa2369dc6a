/*
 * Builds a new Qt widget for a toolkit control according to its kind, parented to the given widget
 * so Qt deletes it with that parent. Only settings fixed at creation are made here: focus policy,
 * orientation, frame, table shape, read-only state. Text, geometry and colours are not set here.
 */
#include "platform/widget_factory.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>

#include "platform/custom_widgets.h"

namespace zq {

QWidget* CreateWidgetFor(zt::Control& control, QWidget* parent) {
  using zt::Kind;
  switch (control.kind()) {
    case Kind::Label: {
      auto* label = new QLabel(parent);
      // Transparent to the mouse unless the control has a mouse-down or click handler.
      label->setAttribute(Qt::WA_TransparentForMouseEvents, !control.OnMouseDown && !control.OnClick);
      return label;
    }
    case Kind::Button:
    case Kind::PictureButton: {
      auto* button = new QPushButton(parent);
      // Buttons take no focus, so clicking one leaves the keyboard focus where it was.
      button->setFocusPolicy(Qt::NoFocus);
      return button;
    }
    case Kind::Edit: return new QLineEdit(parent);
    case Kind::ComboBox: {
      auto* box = new QComboBox(parent);
      box->setFocusPolicy(Qt::StrongFocus);
      return box;
    }
    case Kind::TrackBar: {
      const auto& b = control.bounds();
      // Orientation follows the control's shape: a 20 by 100 track bar is vertical, while a square
      // one is horizontal because the test is strictly taller than wide.
      auto* slider = new QSlider(b.height > b.width ? Qt::Vertical : Qt::Horizontal, parent);
      slider->setFocusPolicy(Qt::StrongFocus);
      return slider;
    }
    case Kind::StatusPane: {
      auto* pane = new QLabel(parent);
      pane->setFrameShape(QFrame::Panel);
      pane->setFrameShadow(QFrame::Sunken);
      pane->setAlignment(Qt::AlignCenter);
      return pane;
    }
    case Kind::GroupBox: return new QGroupBox(parent);
    case Kind::Panel: return new QFrame(parent);
    case Kind::RadioButton: {
      // The role buttons' handler decides which one is checked (offline it
      // takes a click back), so Qt must not uncheck a sibling on its own.
      auto* radio = new QRadioButton(parent);
      radio->setAutoExclusive(false);
      return radio;
    }
    case Kind::LevelMeter: return new LevelMeterWidget(parent);
    case Kind::ProgressBar: return new QProgressBar(parent);
    case Kind::ValueList: {
      // Two columns with the last stretched; rows are picked whole, one at a time, and no cell can
      // be edited.
      auto* table = new QTableWidget(parent);
      table->setColumnCount(2);
      table->horizontalHeader()->setStretchLastSection(true);
      table->verticalHeader()->setVisible(false);
      table->setSelectionBehavior(QAbstractItemView::SelectRows);
      table->setSelectionMode(QAbstractItemView::SingleSelection);
      table->setEditTriggers(QAbstractItemView::NoEditTriggers);
      return table;
    }
    case Kind::Image: return new CanvasWidget(parent);
    case Kind::PageControl: return new QStackedWidget(parent);
    case Kind::Memo: {
      auto* memo = new QPlainTextEdit(parent);
      // Read-only and unwrapped, so long lines scroll sideways instead of breaking.
      memo->setReadOnly(true);
      memo->setLineWrapMode(QPlainTextEdit::NoWrap);
      return memo;
    }
  }
  // Any kind the switch does not return from gets a plain empty widget.
  return new QWidget(parent);
}

}  // namespace zq
