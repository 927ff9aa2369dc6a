#include "platform/program_identity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include "toolkit/version.h"

namespace platform {

namespace {

// The icon's hicolor folders: PREFIX/share/icons beside PREFIX/bin for an installed
// program (whatever the prefix), icons/ in the build folder.
QIcon IconBesideProgram(const QString& id) {
  const QDir bin(QCoreApplication::applicationDirPath());
  QIcon icon;
  for (const QString& root : {bin.filePath("../share/icons/hicolor"), bin.filePath("icons/hicolor")}) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      const QString png = QStringLiteral("%1/%2x%2/apps/%3.png").arg(root).arg(size).arg(id);
      if (QFileInfo::exists(png)) icon.addFile(png, QSize(size, size));
    }
    if (!icon.isNull()) break;
  }
  return icon;
}

}  // namespace

void ApplyProgramIdentity() {
  const QString id = QString::fromLatin1(toolkit::ApplicationId);
  QGuiApplication::setDesktopFileName(id);
  QIcon icon = IconBesideProgram(id);
  if (icon.isNull()) icon = QIcon::fromTheme(id);
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace platform
