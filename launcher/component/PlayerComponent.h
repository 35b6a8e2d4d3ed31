#pragma once

#include <QObject>

#include "launcher/PlayerControl.h"

// The player component: the runtime, the engine and the game behind the PlayerControl
// interface, loaded by the launcher as a plugin.
class PlayerComponent : public QObject, public PlayerControl {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID PlayerControl_iid FILE "player.json")
  Q_INTERFACES(PlayerControl)

 public:
  PlayerComponent();
  QWidget* createPlayer(QWidget* parent) override;
  void loadMovie(QWidget* player, int layer, const QString& path) override;
};
