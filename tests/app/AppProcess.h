#pragma once

#include <QByteArray>
#include <QStringList>

#include <csignal>

class QObject;
class QProcess;

// The application program run as a child process under the offscreen platform, its output and
// errors merged into one channel.
namespace appprocess {

// Starts the program with `arguments`; the process belongs to `parent`.
QProcess* start(QObject* parent, const QStringList& arguments);
// The same with no display at all: no platform plug-in chosen, no X or Wayland display.
QProcess* startWithoutDisplay(QObject* parent, const QStringList& arguments);
// The same as start() on a machine without a session bus (so without a keyring): the bus
// address names `noBus`, where nothing listens.
QProcess* startWithoutSessionBus(QObject* parent, const QStringList& arguments, const QString& noBus);
// Waits until the program has printed `text`, adding what it prints to `output`.
bool waitForOutput(QProcess& app, QByteArray& output, const QByteArray& text);
// Waits until the program reports its window shown, adding what it prints to `output`.
bool waitForWindow(QProcess& app, QByteArray& output);
// Sends `signal` and waits until the program has ended.
bool stop(QProcess& app, int signal = SIGTERM);

} // namespace appprocess
