#pragma once
// Controllers and delegates that write each life-cycle call into one log, so a test compares
// the order of events with a table.

#include "UIKitTestSupport.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIViewController.h"

#include <QStringList>

#include <ostream>

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '\n';
    for (const QString& entry : list)
        *out << "  " << entry.toStdString() << '\n';
}

inline void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}

namespace uikittest {

class EventLog {
public:
    void add(const QString& entry) { m_entries << entry; }
    // The entries so far, emptying the log.
    QStringList take() { return std::exchange(m_entries, {}); }

private:
    QStringList m_entries;
};

// Logs "<name> <event>" for every life-cycle call; appearance events say "animated" when
// they are, and the flags that hold then: [presented], [dismissed], [to parent], [from parent].
class RecordingController : public UIViewController {
public:
    RecordingController(const QString& name, EventLog& log, const QColor& color = Qt::white);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override { record(u"viewWillAppear", animated); }
    void viewDidAppear(bool animated) override { record(u"viewDidAppear", animated); }
    void viewWillDisappear(bool animated) override { record(u"viewWillDisappear", animated); }
    void viewDidDisappear(bool animated) override { record(u"viewDidDisappear", animated); }
    void willMoveToParentViewController(UIViewController* parent) override;
    void didMoveToParentViewController(UIViewController* parent) override;
    void didReceiveMemoryWarning() override;

private:
    void record(QStringView event, bool animated);

    EventLog& m_log;
    QColor m_color;
};

// A navigation or tab bar controller that logs under its object name.
template<typename Container>
class Recording : public Container {
public:
    Recording(const QString& name, EventLog& log) : m_log(log) { this->setObjectName(name); }
    void viewWillAppear(bool animated) override { record(u"viewWillAppear", animated); }
    void viewDidAppear(bool animated) override { record(u"viewDidAppear", animated); }
    void viewWillDisappear(bool animated) override { record(u"viewWillDisappear", animated); }
    void viewDidDisappear(bool animated) override { record(u"viewDidDisappear", animated); }

private:
    void record(QStringView event, bool animated)
    {
        m_log.add(this->objectName() + u' ' + event + (animated ? QStringLiteral(" animated") : QString()));
    }
    EventLog& m_log;
};

class RecordingNavigationDelegate : public UINavigationControllerDelegate {
public:
    explicit RecordingNavigationDelegate(EventLog& log) : m_log(log) {}
    void willShowViewController(UINavigationController*, UIViewController* shown, bool animated) override;
    void didShowViewController(UINavigationController*, UIViewController* shown, bool animated) override;

private:
    EventLog& m_log;
};

class RecordingTabBarDelegate : public UITabBarControllerDelegate {
public:
    explicit RecordingTabBarDelegate(EventLog& log) : m_log(log) {}
    bool shouldSelectViewController(UITabBarController*, UIViewController* controller) override;
    void didSelectViewController(UITabBarController*, UIViewController* controller) override;

    bool allows = true;

private:
    EventLog& m_log;
};

// A table's event lines.
inline QStringList lines(std::initializer_list<const char*> entries)
{
    QStringList list;
    for (const char* e : entries)
        list << QString::fromUtf8(e);
    return list;
}

// Where a controller's view is on screen now (window coordinates of the shown frame).
QRectF screenFrame(UIViewController* controller);

} // namespace uikittest
