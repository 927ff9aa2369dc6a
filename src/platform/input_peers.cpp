// Peers of the fields a person edits: edits, combo boxes, track bars and
// value lists. Their signals and filtered events go to the control's user*
// entry points.
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QWheelEvent>
#include <algorithm>

#include "platform/kind_peers.h"
#include "platform/peer_look.h"
#include "toolkit/form.h"

namespace platform {

EditPeer::EditPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QLineEdit(parent)) {
  connect(view(), &QLineEdit::textEdited, this, [this](const QString& text) { model().userType(text.toStdString()); });
}

void EditPeer::apply(toolkit::Property property) {
  if (property != toolkit::Property::Text) return;
  auto& edit = model();
  auto* line = view();
  if (line->text() != Q(edit.text())) line->setText(Q(edit.text()));
  line->setReadOnly(edit.readOnly());
  line->setEchoMode(edit.passwordChar() ? QLineEdit::Password : QLineEdit::Normal);
  if (edit.maxLength() > 0) line->setMaxLength(edit.maxLength());
}

void EditPeer::applyLook() {
  QPalette palette = view()->palette();
  SetLive(palette, QPalette::Text, textColour(), DisabledText);
  SetLive(palette, QPalette::Base, backColour(), DisabledBase);
  view()->setPalette(palette);
}

bool EditPeer::filter(QEvent* event) {
  auto& edit = model();
  switch (event->type()) {
    case QEvent::KeyPress: return filterKey(event);
    case QEvent::FocusIn:
      edit.owner().setFocusedControl(&edit);
      if (edit.OnEnter) edit.OnEnter(edit);
      return false;
    case QEvent::FocusOut:
      if (edit.OnExit) edit.OnExit(edit);
      return false;
    case QEvent::Wheel:
      if (!edit.OnMouseWheel) return false;
      edit.userWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
      return true;
    default: return forwardMouse(event, false, true);
  }
}

bool EditPeer::filterKey(QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  // Tab and Shift+Tab move the focus; no key filter sees them.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
  auto& edit = model();
  if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
    edit.userKeyDown(key->key() == Qt::Key_Up ? toolkit::Edit::KeyUp : toolkit::Edit::KeyDown);
    return true;
  }
  // Left and right step too, and still move the caret.
  if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
    edit.userKeyDown(key->key() == Qt::Key_Left ? 37 : 39);
    return false;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    char c = '\r';
    edit.acceptsKey(c);
    return true;
  }
  const QString text = key->text();
  if (text.size() == 1 && text[0].unicode() < 128 && text[0].unicode() >= 8) {
    char c = static_cast<char>(text[0].unicode());
    if (!edit.acceptsKey(c)) return true;  // the key filter swallowed it
  }
  return false;
}

int WheelNotches::take(QEvent* event, const QWidget& widget) {
  auto* wheel = static_cast<QWheelEvent*>(event);
  // Not ours: the event goes on to the parent, and no part notch is kept.
  if (!widget.hasFocus()) {
    rest_ = 0;
    event->ignore();
    return 0;
  }
  event->accept();
  rest_ += wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
  const int notches = rest_ / QWheelEvent::DefaultDeltasPerStep;
  rest_ %= QWheelEvent::DefaultDeltasPerStep;
  return notches;
}

ComboBoxPeer::ComboBoxPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QComboBox(parent)) {
  view()->setFocusPolicy(Qt::StrongFocus);
  connect(view(), qOverload<int>(&QComboBox::activated), this, [this](int index) { model().userSelect(index); });
}

void ComboBoxPeer::apply(toolkit::Property property) {
  auto& box = model();
  auto* combo = view();
  if (property == toolkit::Property::Items) {
    combo->clear();
    // Control characters in an item (the phase items hold two) show as nothing.
    for (const auto& item : box.items()) {
      QString text = Q(item);
      text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
      combo->addItem(text);
    }
  }
  if (property == toolkit::Property::Items || property == toolkit::Property::ItemIndex) combo->setCurrentIndex(box.itemIndex());
}

bool ComboBoxPeer::filter(QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  auto& box = model();
  // A notch down chooses the next item, as Qt's own box does; one item a notch.
  const int notches = wheel_.take(event, *view());
  const int count = static_cast<int>(box.items().size());
  const int index = std::clamp(box.itemIndex() - notches, 0, count > 0 ? count - 1 : 0);
  if (notches != 0 && count > 0 && index != box.itemIndex()) box.userSelect(index);
  return true;
}

void ComboBoxPeer::applyLook() {
  KeepLive(view(), {{QPalette::ButtonText, DisabledText},
                    {QPalette::Text, DisabledText},
                    {QPalette::Button, DisabledButton}});
}

TrackBarPeer::TrackBarPeer(toolkit::Control& control, QWidget* parent)
    : PeerOf(control, new QSlider(control.bounds().height > control.bounds().width ? Qt::Vertical : Qt::Horizontal,
                                  parent)) {
  view()->setFocusPolicy(Qt::StrongFocus);
  connect(view(), &QSlider::valueChanged, this, [this](int value) {
    if (!applying()) model().userSetPosition(value);
  });
  // A drag of the handle is one gesture from the press to the release.
  connect(view(), &QSlider::sliderPressed, this, [this] { model().userHold(); });
  connect(view(), &QSlider::sliderReleased, this, [this] { model().userLetGo(); });
}

void TrackBarPeer::apply(toolkit::Property property) {
  if (property == toolkit::Property::Range) view()->setRange(model().min(), model().max());
  if (property == toolkit::Property::Range || property == toolkit::Property::Position) view()->setValue(model().position());
}

bool TrackBarPeer::filter(QEvent* event) {
  if (event->type() != QEvent::Wheel) return forwardMouse(event, false, false);
  // One step a notch (Qt's own slider moves three), through the same path as a drag.
  const int notches = wheel_.take(event, *view());
  if (notches != 0) view()->setValue(view()->value() + notches * view()->singleStep());
  return true;
}

void TrackBarPeer::applyLook() {
  // The filled part of the groove and the handle grey out.
  KeepLive(view(), {{QPalette::Highlight, DisabledTrack},
                    {QPalette::Button, DisabledButton},
                    {QPalette::Window, DisabledButton}});
}

ValueListPeer::ValueListPeer(toolkit::Control& control, QWidget* parent) : PeerOf(control, new QTableWidget(parent)) {
  auto* table = view();
  table->setColumnCount(2);
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->setVisible(false);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(table, &QTableWidget::cellClicked, this, [this](int row, int) { model().userSelectRow(row); });
}

void ValueListPeer::apply(toolkit::Property property) {
  using toolkit::Property;
  auto& list = model();
  auto* table = view();
  if (property == Property::Items) {
    table->setRowCount(static_cast<int>(list.rows().size()));
    for (int r = 0; r < static_cast<int>(list.rows().size()); ++r) {
      table->setItem(r, 0, new QTableWidgetItem(Q(list.rows()[r].first)));
      table->setItem(r, 1, new QTableWidgetItem(Q(list.rows()[r].second)));
      table->setRowHeight(r, 20);
    }
  }
  if (property == Property::Items || property == Property::ItemIndex) {
    if (list.selectedRow() >= 0) table->selectRow(list.selectedRow());
    else table->clearSelection();
  }
  if (property == Property::Caption || property == Property::Hint || property == Property::Items) {
    // The caption holds the two column titles separated by a tab.
    const auto& caption = list.caption();
    const auto tab = caption.find('\t');
    table->setHorizontalHeaderLabels({Q(caption.substr(0, tab)),
                                      tab == std::string::npos ? QString() : Q(caption.substr(tab + 1))});
  }
}

}  // namespace platform
