#include "FrameReporter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

FrameReporter::FrameReporter(QWidget* window, std::function<QWidget*()> mainTabs)
    : m_window(window), m_mainTabs(std::move(mainTabs))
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
        if (tabs && (widget == tabs || tabs->isAncestorOf(widget))) {
            m_tabsReported = true;
            report("tabs");
            qApp->removeEventFilter(this);
        }
    }
    return false;
}

void FrameReporter::report(const char* frame)
{
    std::printf("frame %s\n", frame);
    std::fflush(stdout);
}
