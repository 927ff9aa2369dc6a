#include "platform/widget_peer.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "platform/custom_widgets.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace zq {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString ColourCss(zt::Colour c) { return QString("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b); }

// A role's colour while the control is usable; a disabled control draws the
// greyed colour instead (setColor(role, c) alone would paint it in every state).
void SetLive(QPalette& palette, QPalette::ColorRole role, const QColor& live, const QColor& disabled) {
  palette.setColor(QPalette::Active, role, live);
  palette.setColor(QPalette::Inactive, role, live);
  palette.setColor(QPalette::Disabled, role, disabled);
}

// The greyed colours of a disabled control.
const QColor kDisabledText(150, 150, 150);
const QColor kDisabledBase(236, 236, 236);
const QColor kDisabledButton(222, 222, 222);
const QColor kDisabledTrack(190, 190, 190);

// A colour as a disabled control shows it: towards the light grey of the page.
QColor Greyed(const QColor& c) {
  const int grey = (c.red() * 11 + c.green() * 16 + c.blue() * 5) / 32;
  const int light = (grey + 2 * 224) / 3;
  return QColor(light, light, light);
}

// The EQ graph's labels: the level scale right-aligned, the frequency scale,
// the band summary and "EQ PASS" centred; every other label keeps the default.
Qt::Alignment GraphLabelAlignment(const std::string& name) {
  if (name.rfind("EQLabelY", 0) == 0) return Qt::AlignRight | Qt::AlignVCenter;
  if (name.rfind("EQLabelX", 0) == 0 || name == "EQlabel" || name == "EQPassLabel") return Qt::AlignCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// A panel with a caption (the EQ graph's markers) is a round badge showing it.
void ShowPanelBadge(QWidget* frame, const zt::Control& control) {
  auto* text = frame->findChild<QLabel*>("badgeText", Qt::FindDirectChildrenOnly);
  if (control.caption().empty()) {
    if (text) text->hide();
    return;
  }
  if (!text) {
    text = new QLabel(frame);
    text->setObjectName("badgeText");
    text->setAlignment(Qt::AlignCenter);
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

WidgetPeer::WidgetPeer(zt::Control& control, QWidget* widget) : control_(control), widget_(widget) {
  control_.attachPeer(this);
  widget_->installEventFilter(this);
  connectSignals();
}

WidgetPeer::~WidgetPeer() {
  if (control_.peer() == this) control_.attachPeer(nullptr);
}

void WidgetPeer::applyAll() {
  // Colour applies the whole palette and font at once; Font would repeat it.
  for (auto p : {zt::Property::Bounds, zt::Property::Caption, zt::Property::Hint, zt::Property::Enabled,
                 zt::Property::Colour, zt::Property::Cursor, zt::Property::Items,
                 zt::Property::Range, zt::Property::Position, zt::Property::ItemIndex, zt::Property::Text,
                 zt::Property::Lines, zt::Property::Checked, zt::Property::ActivePage, zt::Property::Picture,
                 zt::Property::ToolTip, zt::Property::Visible})
    propertyChanged(p);
}

void WidgetPeer::propertyChanged(zt::Property property) {
  if (!widget_) return;
  applying_ = true;
  applyCommon(property);
  applyKindSpecific(property);
  applying_ = false;
}

void WidgetPeer::applyCommon(zt::Property property) {
  using zt::Property;
  // Pages belong to their page control's stack, which places and shows them.
  const bool page = control_.parent() && control_.parent()->kind() == zt::Kind::PageControl;
  if (page && (property == Property::Bounds || property == Property::Visible)) return;
  switch (property) {
    case Property::Bounds: {
      const auto& b = control_.bounds();
      widget_->setGeometry(b.x, b.y, b.width, b.height);
      if (control_.name() == "EQlabel") widget_->raise();
      break;
    }
    case Property::Enabled: widget_->setEnabled(control_.enabled()); break;
    case Property::ToolTip: widget_->setToolTip(Q(control_.toolTip())); break;
    case Property::Visible:
      widget_->setVisible(control_.visible());
      // The band summary stays readable over every marker.
      if (control_.name() == "EQlabel") widget_->raise();
      break;
    case Property::Colour:
    case Property::Font:
    case Property::Border: applyPalette(); break;
    case Property::Cursor:
      widget_->setCursor(control_.cursor() == zt::Cursor::NotAllowed ? Qt::ForbiddenCursor
                         : control_.cursor() == zt::Cursor::Hand     ? Qt::PointingHandCursor
                         : control_.cursor() == zt::Cursor::SizeAll  ? Qt::SizeAllCursor
                         : control_.cursor() == zt::Cursor::Cross    ? Qt::CrossCursor
                                                                      : Qt::ArrowCursor);
      break;
    case Property::Focus:
      if (control_.focused()) widget_->setFocus(Qt::OtherFocusReason);
      break;
    default: break;
  }
}

void WidgetPeer::applyPalette() {
  using zt::Kind;
  // Palettes, not style sheets: a style sheet per widget costs a style polish
  // each, which for the main window's thousand widgets dominated start-up.
  const bool defaultFont = control_.fontSize() == 12 && !control_.bold();
  if (!defaultFont || widget_->font().bold() || widget_->font().pixelSize() != control_.fontSize()) {
    QFont font = widget_->font();
    font.setBold(control_.bold());
    font.setPixelSize(control_.fontSize());
    widget_->setFont(font);
  }
  const zt::Colour fg = control_.fontColour(), bg = control_.colour();
  const QColor text(fg.r, fg.g, fg.b), back(bg.r, bg.g, bg.b);
  QPalette palette = widget_->palette();
  switch (control_.kind()) {
    case Kind::Label:
    case Kind::RadioButton:
    case Kind::GroupBox:
      SetLive(palette, QPalette::WindowText, text, kDisabledText);
      SetLive(palette, QPalette::Text, palette.color(QPalette::Active, QPalette::Text), kDisabledText);
      break;
    case Kind::Button:
      SetLive(palette, QPalette::Button, back, Greyed(back));
      SetLive(palette, QPalette::ButtonText, text, kDisabledText);
      break;
    case Kind::PictureButton:
      applyKindSpecific(zt::Property::Picture);
      return;
    case Kind::Panel:
      if (!control_.caption().empty()) {
        // The EQ markers: round, captioned, few.
        const int radius = std::min(control_.bounds().width, control_.bounds().height) / 2;
        widget_->setStyleSheet(QString("QFrame#%1{background:%2;border:1px solid rgb(90,90,90);border-radius:%3px;}"
                                       "QLabel{color:%4;background:transparent;font-weight:%5;}")
                                   .arg(widget_->objectName(), ColourCss(bg))
                                   .arg(radius)
                                   .arg(ColourCss(fg), control_.bold() ? "bold" : "normal"));
        return;
      }
      palette.setColor(QPalette::Window, back);
      widget_->setAutoFillBackground(true);
      break;
    case Kind::StatusPane:
      SetLive(palette, QPalette::WindowText, text, kDisabledText);
      SetLive(palette, QPalette::Window, QColor(244, 244, 244), kDisabledBase);
      widget_->setAutoFillBackground(true);
      break;
    case Kind::Edit:
      SetLive(palette, QPalette::Text, text, kDisabledText);
      SetLive(palette, QPalette::Base, back, kDisabledBase);
      break;
    case Kind::ComboBox:
      SetLive(palette, QPalette::ButtonText, palette.color(QPalette::Active, QPalette::ButtonText), kDisabledText);
      SetLive(palette, QPalette::Text, palette.color(QPalette::Active, QPalette::Text), kDisabledText);
      SetLive(palette, QPalette::Button, palette.color(QPalette::Active, QPalette::Button), kDisabledButton);
      break;
    case Kind::TrackBar:
      // The filled part of the groove and the handle grey out.
      SetLive(palette, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight), kDisabledTrack);
      SetLive(palette, QPalette::Button, palette.color(QPalette::Active, QPalette::Button), kDisabledButton);
      SetLive(palette, QPalette::Window, palette.color(QPalette::Active, QPalette::Window), kDisabledButton);
      break;
    default:
      return;
  }
  widget_->setPalette(palette);
}

void WidgetPeer::applyKindSpecific(zt::Property property) {
  using zt::Kind;
  using zt::Property;
  switch (control_.kind()) {
    case Kind::Label:
      if (property == Property::Caption) {
        auto* label = static_cast<QLabel*>(widget_.data());
        label->setAlignment(GraphLabelAlignment(control_.name()));
        label->setText(Q(control_.caption()));
      }
      break;
    case Kind::StatusPane:
      if (property == Property::Caption) static_cast<QLabel*>(widget_.data())->setText(Q(control_.caption()));
      break;
    case Kind::Button:
      if (property == Property::Caption) static_cast<QPushButton*>(widget_.data())->setText(Q(control_.caption()));
      break;
    case Kind::PictureButton: {
      auto* button = static_cast<QPushButton*>(widget_.data());
      const auto& name = control_.name();
      if (property == Property::Caption) {
        // The window buttons draw glyphs instead of pictures.
        if (name == "RzBmpButton2") button->setText(QString::fromUtf8("—"));
        else if (name == "RzBmpButton1") button->setText(QString::fromUtf8("□"));
        else if (name == "RzBmpButton3") button->setText(QString::fromUtf8("✕"));
        else button->setText(Q(control_.caption()));
      }
      if (property == Property::Picture || property == Property::Font) {
        auto& picture = static_cast<zt::PictureButton&>(control_);
        const bool windowButton = name.rfind("RzBmpButton", 0) == 0;
        if (windowButton) {
          const bool close = name == "RzBmpButton3";
          button->setStyleSheet(QString("QPushButton{color:#303030;background:transparent;border:none;font-size:15px;}"
                                        "QPushButton:hover{background:%1;color:%2;}")
                                    .arg(close ? "#d9443a" : "#bcbcbc", close ? "white" : "#202020"));
        } else {
          const QString fg = ColourCss(control_.fontColour());
          const QString weight = control_.bold() ? "bold" : "normal";
          button->setStyleSheet(
              (picture.pressedLook()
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
      }
      break;
    }
    case Kind::Edit: {
      auto& edit = static_cast<zt::Edit&>(control_);
      auto* line = static_cast<QLineEdit*>(widget_.data());
      if (property == Property::Text) {
        if (line->text() != Q(edit.text())) line->setText(Q(edit.text()));
        line->setReadOnly(edit.readOnly());
        line->setEchoMode(edit.passwordChar() ? QLineEdit::Password : QLineEdit::Normal);
        if (edit.maxLength() > 0) line->setMaxLength(edit.maxLength());
      }
      break;
    }
    case Kind::ComboBox: {
      auto& box = static_cast<zt::ComboBox&>(control_);
      auto* combo = static_cast<QComboBox*>(widget_.data());
      if (property == Property::Items) {
        combo->clear();
        // Control characters in an item (the phase items hold two) show as nothing.
        for (const auto& item : box.items()) {
          QString text = Q(item);
          text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
          combo->addItem(text);
        }
      }
      if (property == Property::Items || property == Property::ItemIndex) combo->setCurrentIndex(box.itemIndex());
      break;
    }
    case Kind::TrackBar: {
      auto& bar = static_cast<zt::TrackBar&>(control_);
      auto* slider = static_cast<QSlider*>(widget_.data());
      if (property == Property::Range) slider->setRange(bar.min(), bar.max());
      if (property == Property::Range || property == Property::Position) slider->setValue(bar.position());
      break;
    }
    case Kind::GroupBox:
      if (property == Property::Caption) static_cast<QGroupBox*>(widget_.data())->setTitle(Q(control_.caption()));
      break;
    case Kind::RadioButton: {
      auto* radio = static_cast<QRadioButton*>(widget_.data());
      if (property == Property::Caption) radio->setText(Q(control_.caption()));
      if (property == Property::Checked) radio->setChecked(static_cast<zt::RadioButton&>(control_).checked());
      break;
    }
    case Kind::LevelMeter: {
      auto& meter = static_cast<zt::LevelMeter&>(control_);
      static_cast<LevelMeterWidget*>(widget_.data())
          ->setLevel(meter.value(), meter.maxValue(), meter.peak(), meter.clipped());
      break;
    }
    case Kind::ProgressBar: {
      auto& progress = static_cast<zt::ProgressBar&>(control_);
      auto* bar = static_cast<QProgressBar*>(widget_.data());
      bar->setRange(progress.min(), progress.max());
      bar->setValue(progress.position());
      break;
    }
    case Kind::ValueList: {
      auto& list = static_cast<zt::ValueList&>(control_);
      auto* table = static_cast<QTableWidget*>(widget_.data());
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
        const auto& caption = control_.caption();
        const auto tab = caption.find('\t');
        table->setHorizontalHeaderLabels({Q(caption.substr(0, tab)),
                                          tab == std::string::npos ? QString() : Q(caption.substr(tab + 1))});
      }
      break;
    }
    case Kind::Image:
      if (property == Property::Picture) {
        auto& image = static_cast<zt::Image&>(control_);
        auto* canvas = static_cast<CanvasWidget*>(widget_.data());
        canvas->setCanvas(image.canvas());
      }
      break;
    case Kind::PageControl:
      if (property == Property::ActivePage || property == Property::Items) {
        auto& pages = static_cast<zt::PageControl&>(control_);
        auto* stack = static_cast<QStackedWidget*>(widget_.data());
        if (pages.activePage() < stack->count()) stack->setCurrentIndex(pages.activePage());
      }
      break;
    case Kind::Memo:
      // Logs grow by many lines a second: the widget catches up at most every
      // 100 ms, and not at all while it is hidden (it does when shown), so a
      // hidden log never wakes the program.
      if (property == Property::Lines && !memoSyncPending_ && widget_ && widget_->isVisible()) {
        memoSyncPending_ = true;
        QTimer::singleShot(100, this, [this] {
          memoSyncPending_ = false;
          if (widget_ && widget_->isVisible()) syncMemo();
        });
      }
      break;
    case Kind::Panel:
      if (property == Property::Caption || property == Property::Font) ShowPanelBadge(widget_, control_);
      break;
  }
}

void WidgetPeer::syncMemo() {
  auto& memo = static_cast<zt::Memo&>(control_);
  auto* text = static_cast<QPlainTextEdit*>(widget_.data());
  if (memo.maxLines() > 0) text->setMaximumBlockCount(static_cast<int>(memo.maxLines()));
  const auto& lines = memo.lines();
  const std::uint64_t fresh = memo.linesAdded() - memoLinesShown_;
  if (lines.empty() || fresh > lines.size() || memo.clears() != memoClearsShown_) {
    text->clear();
    for (const auto& line : lines) text->appendPlainText(Q(line));
  } else {
    for (std::size_t i = lines.size() - static_cast<std::size_t>(fresh); i < lines.size(); ++i)
      text->appendPlainText(Q(lines[i]));
  }
  memoLinesShown_ = memo.linesAdded();
  memoClearsShown_ = memo.clears();
}

}  // namespace zq
