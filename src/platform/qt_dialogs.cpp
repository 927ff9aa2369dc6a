#include "platform/qt_dialogs.h"

#include <QMessageBox>

namespace zq {

zt::DialogAnswer QtDialogs::show(const std::string& caption, const std::string& text, zt::DialogButtons buttons) {
  QMessageBox box(parent_);
  box.setWindowTitle(QString::fromStdString(caption));
  box.setText(QString::fromStdString(text));
  switch (buttons) {
    case zt::DialogButtons::Ok:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case zt::DialogButtons::YesNo:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case zt::DialogButtons::OkCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return zt::DialogAnswer::Yes;
    case QMessageBox::No: return zt::DialogAnswer::No;
    case QMessageBox::Cancel: return zt::DialogAnswer::Cancel;
    default: return buttons == zt::DialogButtons::YesNo ? zt::DialogAnswer::No : zt::DialogAnswer::Ok;
  }
}

}  // namespace zq
