#pragma once

// What the launcher asks of the player component: a widget that plays movies, and the one
// call that loads a movie into it. The component is found by the class id in its metadata.

#include <QString>
#include <QWidget>
#include <QtPlugin>

class PlayerControl {
 public:
  virtual ~PlayerControl() = default;
  // A new player widget owned by parent.
  virtual QWidget* createPlayer(QWidget* parent) = 0;
  // Loads the movie at path into the given layer of a widget made by createPlayer.
  virtual void loadMovie(QWidget* player, int layer, const QString& path) = 0;
};

#define PlayerControl_iid "org.varnholt.PlayerControl/1.0"
Q_DECLARE_INTERFACE(PlayerControl, PlayerControl_iid)

// The class id the launcher asks for: the player control's well-known identifier.
inline constexpr const char* kPlayerClassId = "{d27cdb6e-ae6d-11cf-96b8-444553540000}";
