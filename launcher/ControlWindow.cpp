#include "launcher/ControlWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>
#include <QVBoxLayout>

#include "launcher/PlayerControl.h"

ControlWindow::ControlWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

bool ControlWindow::setControl(const QString& classId) {
  // The component sits in a folder relative to the executable, in the build tree and in an
  // installed tree alike; its metadata is read without loading the code.
  const QDir dir(QDir(QCoreApplication::applicationDirPath()).filePath(VARNHOLT_PLUGIN_RELDIR));
  for (const QString& file : dir.entryList(QDir::Files)) {
    QPluginLoader loader(dir.filePath(file));
    if (loader.metaData().value("MetaData").toObject().value("classId").toString() != classId)
      continue;
    auto* control = qobject_cast<PlayerControl*>(loader.instance());
    if (control == nullptr) continue;
    control_ = control;
    player_ = control_->createPlayer(this);
    layout()->addWidget(player_);
    player_->setFocus();
    return true;
  }
  return false;
}

QVariant ControlWindow::dynamicCall(const char* signature, const QVariant& a1, const QVariant& a2) {
  if (control_ != nullptr && QByteArray(signature) == "LoadMovie(long,string)")
    control_->loadMovie(player_, a1.toInt(), a2.toString());
  return {};
}
