#include "launcher/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>

#include "launcher/ControlWindow.h"
#include "launcher/ExtractionFolder.h"
#include "launcher/PlayerControl.h"
#include "launcher/ScreenMode.h"

namespace {

constexpr const char* kContentName = "VRNHT.swf";

// A modal error box, then the end of the process with the code. Tests that run the real
// executable set VARNHOLT_DISMISS_DIALOGS so that the box closes itself once shown.
[[noreturn]] void fail(const QString& text, int code) {
  QMessageBox box(QMessageBox::Critical, "ERROR", text, QMessageBox::Ok);
  if (qEnvironmentVariableIsSet("VARNHOLT_DISMISS_DIALOGS"))
    QTimer::singleShot(0, &box, &QMessageBox::accept);
  box.exec();
  std::exit(code);
}

QIcon gameIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 256}) {
    const QString file = QString(":/icons/varnholt-%1.png").arg(size);
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  return icon;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  // Always this build's own content, in a folder nobody else can have written to.
  const QString path = ExtractionFolder::filePath(kContentName);
  if (!path.isEmpty()) QFile::copy(QString(":/") + kContentName, path);
  if (path.isEmpty() || !QFile::exists(path)) fail("Game files could not be extracted", 1);

  auto* control = new ControlWindow();
  if (!control->setControl(kPlayerClassId)) fail("Adobe Flash Player could not be initialized", 2);
  control->dynamicCall("LoadMovie(long,string)", QVariant(int(0)), QVariant(path));
  control->setWindowTitle("Varnholt");
  control->setWindowIcon(gameIcon());
  (new ScreenMode(control, control->player(), control))->show();
}

MainWindow::~MainWindow() {
  QFile file(ExtractionFolder::filePath(kContentName));
  // The copy keeps the resource's read-only permissions; make it writable so it can go.
  file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
  file.remove();
  ExtractionFolder::remove();
}
