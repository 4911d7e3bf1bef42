#pragma once

#include <QKeySequence>

class QWidget;

// The desktop has no device to shake: the key chord Ctrl+Alt+Z pressed anywhere in the window
// stands for a shake and posts "kUIWindowMotionEndedNotification", as the phone's application
// object does when a shake motion ends. The chord goes with the window. Main thread.
void installShakeKeyChord(QWidget* window);

inline const QKeySequence kShakeKeyChord{Qt::CTRL | Qt::ALT | Qt::Key_Z};
