#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Prints "frame login" on standard output when the window paints its first frame, and
// "frame tabs" when the main tab bar first paints, so that a program which started this one
// (the start-up benchmark) can time them from outside. Asked to, it then opens each tab once,
// each after the one before has painted, goes back to the first and prints "frame tabs
// visited" (the memory benchmark's "every tab opened once"). Off unless asked for on the
// command line.
class FrameReporter final : public QObject {
public:
    // `mainTabs` answers the main tab bar's view once it is up, else nullptr.
    // `openTab`, when given, selects the main tab at an index and answers its view, or nullptr
    // past the last tab.
    FrameReporter(QWidget* window, std::function<QWidget*()> mainTabs, std::function<QWidget*(int)> openTab = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report(const char* frame);
    void openNextTab();
    void finish();

    QWidget* m_window; // not owned, outlives this
    std::function<QWidget*()> m_mainTabs;
    std::function<QWidget*(int)> m_openTab;
    bool m_loginReported = false;
    bool m_tabsReported = false;
    int m_nextTab = 1;
    QWidget* m_awaitedTab = nullptr; // not owned: the tab view whose first paint is awaited
};
