#include "group/filedisk/UIBase.h"

#include "group/filedisk/UIManager.h"

#include "ui_framework/category/UIViewController_MethodExt.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSizeF kDiskWaitBoxSize(120, 100);
constexpr QSizeF kDiskTipSize(200, 100);

} // namespace

WndCallParam::Ptr UIBase::callParam() const
{
    std::lock_guard lock(m_paramMutex);
    return m_callParam;
}

void UIBase::setCallParam(const WndCallParam::Ptr& param)
{
    std::lock_guard lock(m_paramMutex);
    m_callParam = param;
}

void UIBase::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    zq_setDisableInteractivePopGestureRecognizer(this, true);
    applyInteractivePopGestureRecognizerStatus(this);
}

void UIBase::leftHeaderButtonClick(UIButton* button)
{
    if (inManagedStack()) {
        UIManager::doClose();
        return;
    }
    ZqBaseViewController::leftHeaderButtonClick(button);
}

UIControl* UIBase::backControl() const
{
    // The wait overlay keeps the bar from a finger, and so from the back key.
    if (m_waitMask && m_waitMask->superview())
        return nullptr;
    return m_backControl;
}

void UIBase::setBackControl(UIControl* control)
{
    m_backControl = control;
}

bool UIBase::inManagedStack() const
{
    UIManager* manager = UIManager::current();
    return manager && manager->getNav() && manager->getNav() == navigationController();
}

void UIBase::doBackClick(UIButton* /*sender*/)
{
    if (inManagedStack()) {
        UIManager::doNavBack();
        return;
    }
    if (UINavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

UITableView* UIBase::addTable(const QRectF& frame)
{
    auto* table = new UITableView(frame, UITableViewStyle::Plain);
    view()->addSubview(table);
    return table;
}

UITextField* UIBase::addTextField(const QRectF& frame, const QString& hint)
{
    auto* field = new UITextField(frame);
    field->setPlaceholder(hint);
    view()->addSubview(field);
    return field;
}

UIButton* UIBase::addBackBtn()
{
    QPointer<UIBase> self(this);
    UIButton* button = addBtn(QStringLiteral("back"), QRectF(10, 4, 58, 36), kBackButtonTag,
                              [self](UIButton* sender) {
                                  if (self)
                                      self->doBackClick(sender);
                              },
                              view());
    button->setTitleColor(Qt::black, UIControlStateFlag::Normal);
    m_backBtn = button;
    setBackControl(button);
    return button;
}

UIButton* UIBase::addBtn(const QString& title, const QRectF& frame, int tag, Action action, UIView* pview)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setTag(tag);
    if (title.endsWith(QLatin1String(".png")) && QFileInfo::exists(title)) {
        button->setBackgroundImage(UIImage::imageWithContentsOfFile(title), UIControlStateFlag::Normal);
    } else {
        button->setTitle(title, UIControlStateFlag::Normal);
        button->setTitleColor(Qt::black, UIControlStateFlag::Normal);
        button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        if (!title.isEmpty())
            button->setBackgroundImage(UIImage::imageNamed(QStringLiteral("button.png")), UIControlStateFlag::Normal);
    }
    button->addAction(UIControlEvent::TouchUpInside, [button, action = std::move(action)](UIControl*, UIEvent*) {
        if (action)
            action(button);
    });
    if (pview)
        pview->addSubview(button);
    return button;
}

void UIBase::addWait(const QString& text)
{
    stopWait();
    auto* mask = new UIView(QRectF(0, 0, 320, 480));
    mask->setTag(kWaitMaskTag);
    mask->setBackgroundColor(Qt::black);
    mask->setAlpha(0.1);
    view()->addSubview(mask);
    m_waitMask = mask;

    const QRectF bounds = view()->bounds();
    auto* box = new UIView(QRectF(QPointF(), kDiskWaitBoxSize));
    box->setTag(kWaitBoxTag);
    box->setCenter(bounds.center());
    box->setBackgroundColor(Qt::black);
    box->setAlpha(0.7);
    auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge);
    spinner->setCenter(QPointF(kDiskWaitBoxSize.width() / 2, 38));
    spinner->startAnimating();
    box->addSubview(spinner);
    auto* label = new UILabel(QRectF(0, 64, kDiskWaitBoxSize.width(), 24));
    label->setText(text);
    label->setTextColor(Qt::white);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    box->addSubview(label);
    view()->addSubview(box);
}

void UIBase::stopWait()
{
    for (int tag : {kWaitBoxTag, kWaitMaskTag}) {
        while (UIView* shown = view()->viewWithTag(tag)) {
            shown->removeFromSuperview();
            shown->deleteLater();
        }
    }
}

void UIBase::runBehindWait(const QString& text, std::function<void()> work, std::function<void()> done)
{
    addWait(text);
    QPointer<UIBase> self(this);
    // Counted, so that whoever waits for the application's background work to end sees it.
    dispatch_async_counted(platform::DispatchQueue::global(), [self, work = std::move(work), done = std::move(done)]() mutable {
        if (work)
            work();
        dispatch_async_counted(platform::DispatchQueue::main(), [self, done = std::move(done)] {
            if (!self)
                return;
            self->stopWait();
            if (done)
                done();
        });
    });
}

void UIBase::runAfterDelay(double seconds, std::function<void()> block)
{
    const auto delay = std::chrono::milliseconds(std::llround(std::max(seconds, 0.0) * 1000));
    platform::DispatchQueue::main()->after(delay, [block = std::move(block)] {
        if (block)
            block();
    });
}

std::chrono::milliseconds UIBase::tipDuration(const QString& text)
{
    const qint64 seconds = text.size() / 8 + 1;
    return std::min(std::chrono::milliseconds(seconds * 1000), std::chrono::milliseconds(2500));
}

void UIBase::tipMsg(const QString& text, std::function<void()> block)
{
    UIWindow* window = UIApplication::sharedApplication()->keyWindow();
    QPointer<UILabel> tip;
    if (window) {
        auto* label = new UILabel(QRectF(QPointF(), kDiskTipSize));
        label->setCenter(window->bounds().center());
        label->setText(text);
        label->setTextColor(Qt::white);
        label->setBackgroundColor(Qt::black);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setNumberOfLines(0);
        label->setShadowColor(Qt::gray);
        label->setShadowOffset(QSizeF(1, 1));
        window->addSubview(label);
        window->bringSubviewToFront(label);
        tip = label;
    }
    const std::chrono::milliseconds duration = tipDuration(text);
    platform::DispatchQueue::main()->after(duration, [tip, block = std::move(block)] {
        if (tip) {
            tip->removeFromSuperview();
            tip->deleteLater();
        }
        if (block)
            block();
    });
}
