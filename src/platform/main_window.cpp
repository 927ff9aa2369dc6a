/*
 * Hosts the main form in a frameless window: a client widget the form's size sits inset by one
 * pixel inside a painted border, and FormView builds the form's controls on it. A left press on
 * the border, the client's bare background or a panel marked movesWindow starts a system move. The
 * constructor hooks the form's caption, minimise and close services to this window, the destructor
 * unhooks them, and closing asks the form first.
 */
#include "platform/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "app/main_form.h"
#include "platform/keyboard_navigation.h"
#include "toolkit/version.h"

namespace platform {

QString WindowTitleFor(const std::string& formCaption) {
  // "Form1" is the form's design name, shown nowhere.
  if (formCaption.empty() || formCaption == "Form1") return QString::fromUtf8(toolkit::ProgramTitle);
  return QString::fromStdString(formCaption);
}

QString WindowTitleFor(const std::string& formCaption, const std::string& prefix) {
  // With no prefix the bare title is used, so no dangling separator appears.
  if (prefix.empty()) return WindowTitleFor(formCaption);
  return QString::fromStdString(prefix) + QStringLiteral(" - ") + WindowTitleFor(formCaption);
}

MainWindow::MainWindow(app::MainForm& form) : form_(form) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  // Two pixels more each way leave one pixel of border on every side for paintEvent to draw.
  setFixedSize(app::MainForm::ClientWidth + 2, app::MainForm::ClientHeight + 2);
  client_ = new QWidget(this);
  client_->setObjectName("Form1Client");
  client_->setGeometry(1, 1, app::MainForm::ClientWidth, app::MainForm::ClientHeight);
  const auto bg = app::MainForm::Background;
  client_->setStyleSheet(QString("QWidget#Form1Client{background:rgb(%1,%2,%3);}").arg(bg.r).arg(bg.g).arg(bg.b));
  // A plain QWidget paints a style-sheet background only with this attribute set.
  client_->setAttribute(Qt::WA_StyledBackground, true);
  // The client's own background drags the window too, through eventFilter.
  client_->installEventFilter(this);
  view_ = std::make_unique<FormView>(form_, client_);
  // Background panels pass a left press on to the window so it can be dragged.
  for (const auto& owned : form_.controls())
    if (const auto* panel = dynamic_cast<const toolkit::Panel*>(owned.get()); panel && panel->movesWindow())
      if (QWidget* w = view_->widgetOf(*panel)) w->installEventFilter(this);
  SetReadingTabOrder(form_, *view_);
  InstallPageShortcuts(*this, form_);
  setWindowTitle(WindowTitleFor(form_.caption(), form_.titlePrefix()));
  form_.onCaptionChanged = [this](const std::string& caption) {
    setWindowTitle(WindowTitleFor(caption, form_.titlePrefix()));
  };
  form_.services.minimise = [this] { showMinimized(); };
  form_.services.close = [this] { close(); };
  // Centres on the primary screen's usable area; with no screen the window stays where Qt places
  // it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

// These callbacks capture this; clearing them keeps the form from calling into a destroyed window.
MainWindow::~MainWindow() {
  form_.onCaptionChanged = nullptr;
  form_.services.minimise = nullptr;
  form_.services.close = nullptr;
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto c = app::MainForm::BorderColour;
  p.setPen(QColor(c.r, c.g, c.b));
  // The size is less one, because a rectangle drawn with a 1-pixel pen covers one pixel beyond its
  // width and height.
  p.drawRect(0, 0, width() - 1, height() - 1);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  // Without a native window handle there is nothing to move, so the press goes to the base class.
  if (event->button() == Qt::LeftButton && windowHandle()) {
    windowHandle()->startSystemMove();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only a press on the background itself, not on a child that takes the mouse.
    if (widget && mouse->button() == Qt::LeftButton && widget->childAt(mouse->position().toPoint()) == nullptr &&
        windowHandle()) {
      windowHandle()->startSystemMove();
      // Returning true consumes the press, so the watched widget never sees it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The form may refuse; ignoring the event keeps the window open.
  if (!form_.FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace platform
