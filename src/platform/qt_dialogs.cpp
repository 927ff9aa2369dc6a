/*
 * Shows message boxes, file choosers and row-choice dialogs over the parent window for the
 * toolkit's dialog interface. show() either writes the text to standard error (unattended runs) or
 * calls run(), which builds the box through prepare() and turns the pressed button into a toolkit
 * answer. While a box is open, plain Ok messages wait in waiting_ and are shown one by one after
 * the outermost box closes; showing_ marks which call is outermost. chooseFile() first calls
 * followLanguage(), which loads Qt's Chinese translator once and installs or removes it to match
 * the language source.
 */
#include "platform/qt_dialogs.h"

#include <cstdio>

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "platform/row_choice_dialog.h"

namespace platform {

namespace {

// Qt's own button texts follow the system's locale, not the window's language.
void NameButtons(QMessageBox& box, bool chinese) {
  const struct {
    QMessageBox::StandardButton button;
    const char* chinese;
    const char* english;
  } names[] = {{QMessageBox::Ok, "确定", "OK"},
               {QMessageBox::Cancel, "取消", "Cancel"},
               {QMessageBox::Yes, "是", "Yes"},
               {QMessageBox::No, "否", "No"}};
  // A box only has the buttons its setStandardButtons call gave it; button() returns null for the
  // others, so they are skipped.
  for (const auto& n : names)
    if (QAbstractButton* b = box.button(n.button)) b->setText(QString::fromUtf8(chinese ? n.chinese : n.english));
}

}  // namespace

// The translator starts empty; followLanguage() loads it on first use.
QtDialogs::QtDialogs() : qtChinese_(std::make_unique<QTranslator>()) {}

QtDialogs::~QtDialogs() {
  // The application keeps a pointer to an installed translator, so it is taken out before the
  // unique_ptr destroys it.
  if (qtChineseInstalled_) QCoreApplication::removeTranslator(qtChinese_.get());
}

void QtDialogs::followLanguage() {
  // isEmpty() stays true until a load succeeds, so a failed load is tried again on every call
  // while the note is printed only once per process.
  if (qtChinese_->isEmpty() &&
      !qtChinese_->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    static bool told = false;
    if (!told) std::fputs("zorvi51: Qt's Chinese texts are not installed (qt6-translations-l10n); file dialogs speak English\n", stderr);
    told = true;
    return;
  }
  // installTranslator and removeTranslator both return true on success, so the flag follows the
  // real state: switching to English while installed removes it and sets the flag to false.
  if (chinese() && !qtChineseInstalled_) qtChineseInstalled_ = QCoreApplication::installTranslator(qtChinese_.get());
  if (!chinese() && qtChineseInstalled_) qtChineseInstalled_ = !QCoreApplication::removeTranslator(qtChinese_.get());
}

void QtDialogs::prepare(QMessageBox& box, const std::string& caption, const std::string& text,
                        toolkit::DialogButtons buttons) const {
  box.setWindowTitle(QString::fromStdString(caption));
  box.setText(QString::fromStdString(text));
  // A message may carry a command to copy into a terminal.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  switch (buttons) {
    case toolkit::DialogButtons::Ok:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case toolkit::DialogButtons::YesNo:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case toolkit::DialogButtons::OkCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case toolkit::DialogButtons::YesNoCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      // Only the three-button box names its Escape button explicitly, so Escape there answers
      // Cancel.
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  // The buttons exist only after setStandardButtons, so their texts are set last.
  NameButtons(box, chinese());
}

toolkit::DialogAnswer QtDialogs::show(const std::string& caption, const std::string& text, toolkit::DialogButtons buttons) {
  // The answer that changes nothing: Ok for Ok, Cancel for OkCancel, and No for both YesNo and
  // YesNoCancel.
  if (unattended_) {
    std::fprintf(stderr, "zorvi51: %s\n", text.c_str());
    return buttons == toolkit::DialogButtons::Ok ? toolkit::DialogAnswer::Ok
           : buttons == toolkit::DialogButtons::OkCancel ? toolkit::DialogAnswer::Cancel
                                                          : toolkit::DialogAnswer::No;
  }
  // A plain message needs no answer, so it is queued and reported as Ok at once; a question still
  // opens a box on top, since its caller needs the reply.
  if (showing_ && buttons == toolkit::DialogButtons::Ok) {
    waiting_.push_back({caption, text});
    return toolkit::DialogAnswer::Ok;
  }
  // Only the outermost call drains the queue and clears showing_; a question opened inside another
  // box's event loop leaves both alone.
  const bool outer = !showing_;
  showing_ = true;
  const toolkit::DialogAnswer answer = run(caption, text, buttons);
  // The messages that came while it was open, one after the other.
  while (outer && !waiting_.empty()) {
    // Copied before pop_front, which destroys the front element.
    const Waiting next = waiting_.front();
    waiting_.pop_front();
    run(next.caption, next.text, toolkit::DialogButtons::Ok);
  }
  if (outer) showing_ = false;
  return answer;
}

toolkit::DialogAnswer QtDialogs::run(const std::string& caption, const std::string& text, toolkit::DialogButtons buttons) {
  QMessageBox box(parent_);
  prepare(box, caption, text, buttons);
  // Any result that is not Yes, No or Cancel, such as a box closed from its title bar, gives
  // Cancel for YesNoCancel, No for YesNo and Ok otherwise.
  switch (box.exec()) {
    case QMessageBox::Yes: return toolkit::DialogAnswer::Yes;
    case QMessageBox::No: return toolkit::DialogAnswer::No;
    case QMessageBox::Cancel: return toolkit::DialogAnswer::Cancel;
    default:
      if (buttons == toolkit::DialogButtons::YesNoCancel) return toolkit::DialogAnswer::Cancel;
      return buttons == toolkit::DialogButtons::YesNo ? toolkit::DialogAnswer::No : toolkit::DialogAnswer::Ok;
  }
}

std::optional<std::string> QtDialogs::chooseFile(toolkit::FileChoice choice, const std::string& caption,
                                                 const std::string& startPath, const std::string& filter) {
  followLanguage();
  // Qt's own dialog, whose texts follow the window's language; a desktop's
  // native one would follow the desktop's.
  QFileDialog dialog(parent_, QString::fromStdString(caption), QString::fromStdString(startPath),
                     QString::fromStdString(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setObjectName(QStringLiteral("ZorviFileDialog"));
  if (choice == toolkit::FileChoice::Open) {
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
  }
  // Cancelling, or accepting with nothing selected, gives no path; both file modes leave a single
  // selected file, taken from the front.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::vector<std::size_t>> QtDialogs::chooseRows(const toolkit::RowChoice& choice) {
  RowChoiceDialog dialog(choice, parent_);
  // A rejected dialog gives no value; an accepted one with nothing ticked gives an empty list.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosenRows();
}

}  // namespace platform
