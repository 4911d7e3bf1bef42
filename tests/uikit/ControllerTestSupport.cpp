#include "ControllerTestSupport.h"

#include "uikit/UILabel.h"
#include "uikit/UIFont.h"

namespace uikittest {

namespace {

QString nameOf(const UIViewController* controller)
{
    return controller ? controller->objectName() : QStringLiteral("null");
}

} // namespace

RecordingController::RecordingController(const QString& name, EventLog& log, const QColor& color)
    : m_log(log), m_color(color)
{
    setObjectName(name);
    setTitle(name);
}

void RecordingController::viewDidLoad()
{
    m_log.add(objectName() + u" viewDidLoad");
    view()->setBackgroundColor(m_color);
    auto* label = new UILabel(QRectF(20, 200, 280, 60));
    label->setText(objectName());
    label->setFont(UIFont::boldSystemFontOfSize(40));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    view()->addSubview(label);
}

void RecordingController::willMoveToParentViewController(UIViewController* parent)
{
    m_log.add(objectName() + u" willMoveToParent " + nameOf(parent));
}

void RecordingController::didMoveToParentViewController(UIViewController* parent)
{
    m_log.add(objectName() + u" didMoveToParent " + nameOf(parent));
}

void RecordingController::didReceiveMemoryWarning()
{
    m_log.add(objectName() + u" didReceiveMemoryWarning");
}

void RecordingController::record(QStringView event, bool animated)
{
    QString entry = objectName() + u' ' + event;
    if (animated)
        entry += u" animated";
    if (isBeingPresented())
        entry += u" [presented]";
    if (isBeingDismissed())
        entry += u" [dismissed]";
    if (isMovingToParentViewController())
        entry += u" [to parent]";
    if (isMovingFromParentViewController())
        entry += u" [from parent]";
    m_log.add(entry);
}

void RecordingNavigationDelegate::willShowViewController(UINavigationController*, UIViewController* shown, bool animated)
{
    m_log.add(u"delegate willShow " + nameOf(shown) + (animated ? QStringLiteral(" animated") : QString()));
}

void RecordingNavigationDelegate::didShowViewController(UINavigationController*, UIViewController* shown, bool animated)
{
    m_log.add(u"delegate didShow " + nameOf(shown) + (animated ? QStringLiteral(" animated") : QString()));
}

bool RecordingTabBarDelegate::shouldSelectViewController(UITabBarController*, UIViewController* controller)
{
    m_log.add(u"delegate shouldSelect " + nameOf(controller));
    return allows;
}

void RecordingTabBarDelegate::didSelectViewController(UITabBarController*, UIViewController* controller)
{
    m_log.add(u"delegate didSelect " + nameOf(controller));
}

QRectF screenFrame(UIViewController* controller)
{
    UIView* view = controller->view();
    return view->convertRectToView(view->bounds(), nullptr);
}

} // namespace uikittest
