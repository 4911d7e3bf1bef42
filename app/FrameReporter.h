#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Prints "frame login" on standard output when the window paints its first frame, and
// "frame tabs" when the main tab bar first paints, so that a program which started this one
// (the start-up benchmark) can time them from outside. Off unless asked for on the command line.
class FrameReporter final : public QObject {
public:
    // `mainTabs` answers the main tab bar's view once it is up, else nullptr.
    FrameReporter(QWidget* window, std::function<QWidget*()> mainTabs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report(const char* frame);

    QWidget* m_window; // not owned, outlives this
    std::function<QWidget*()> m_mainTabs;
    bool m_loginReported = false;
    bool m_tabsReported = false;
};
