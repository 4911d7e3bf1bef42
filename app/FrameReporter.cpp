#include "FrameReporter.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

bool isOrIsInside(const QWidget* widget, const QWidget* view)
{
    return widget == view || view->isAncestorOf(widget);
}

} // namespace

FrameReporter::FrameReporter(QWidget* window, std::function<QWidget*()> mainTabs, std::function<QWidget*(int)> openTab)
    : m_window(window), m_mainTabs(std::move(mainTabs)), m_openTab(std::move(openTab))
{
    qApp->installEventFilter(this);
}

bool FrameReporter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!m_loginReported && widget->window() == m_window) {
        m_loginReported = true;
        report("login");
    }
    if (!m_tabsReported) {
        QWidget* tabs = m_mainTabs();
        if (tabs && isOrIsInside(widget, tabs)) {
            m_tabsReported = true;
            report("tabs");
            if (!m_openTab) {
                finish();
                return false;
            }
            // Not from inside a paint: the next tab is opened on the next turn of the loop.
            QTimer::singleShot(0, this, &FrameReporter::openNextTab);
        }
    } else if (m_awaitedTab && isOrIsInside(widget, m_awaitedTab)) {
        m_awaitedTab = nullptr;
        ++m_nextTab;
        QTimer::singleShot(0, this, &FrameReporter::openNextTab);
    }
    return false;
}

void FrameReporter::openNextTab()
{
    m_awaitedTab = m_openTab(m_nextTab);
    if (m_awaitedTab)
        return;
    m_openTab(0);
    report("tabs visited");
    finish();
}

void FrameReporter::finish()
{
    qApp->removeEventFilter(this);
}

void FrameReporter::report(const char* frame)
{
    std::printf("frame %s\n", frame);
    std::fflush(stdout);
}
