#include "launcher/component/PlayerComponent.h"

#include "game/GameClasses.h"
#include "runtime/player/PlayerWidget.h"

PlayerComponent::PlayerComponent() {
  registerGameClasses();
}

QWidget* PlayerComponent::createPlayer(QWidget* parent) {
  return new rt::PlayerWidget(parent);
}

void PlayerComponent::loadMovie(QWidget* player, int layer, const QString& path) {
  if (auto* widget = qobject_cast<rt::PlayerWidget*>(player)) widget->loadMovie(layer, path);
}
