#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

class PlayerControl;

// The top-level window that hosts the player component, found by its class id. Stands in
// for an ActiveX host: setControl creates the component, dynamicCall forwards a call to it.
class ControlWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ControlWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

  // True when a component with this class id was found, loaded and put in the window.
  bool setControl(const QString& classId);
  // Supports "LoadMovie(long,string)" with the layer and the file path; returns an empty
  // value (the call has no result).
  QVariant dynamicCall(const char* signature, const QVariant& a1 = {}, const QVariant& a2 = {});
  // The component's widget, which takes the keyboard; none before setControl succeeds.
  QWidget* player() const { return player_; }

 private:
  PlayerControl* control_ = nullptr;
  QWidget* player_ = nullptr;
};
