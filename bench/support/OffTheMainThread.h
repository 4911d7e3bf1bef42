#pragma once

#include <QEventLoop>
#include <QThread>

#include <functional>

// Runs the work on a thread of its own (the blocking uploads refuse the main thread) while the
// main thread's events go on; returns when it has finished.
inline void runOffTheMainThread(const std::function<void()>& work)
{
    QEventLoop loop;
    QThread* thread = QThread::create(work);
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    delete thread;
}
