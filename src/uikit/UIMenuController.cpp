#include "uikit/UIMenuController.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include "platform/NotificationCenter.h"

namespace {

constexpr qreal kBarHeight = 36;
constexpr qreal kItemPadding = 12;
constexpr qreal kArrow = 6;

// Covers the window so that a touch outside the bar hides the menu.
class MenuCatcherView : public UIView {
public:
    explicit MenuCatcherView(const QRectF& frame, std::function<void()> onOutsideTouch)
        : UIView(frame)
        , m_onOutsideTouch(std::move(onOutsideTouch))
    {
        setBackgroundColor(Qt::transparent);
        setOpaque(false);
    }
    void touchesBegan(const QList<UITouch*>&, UIEvent*) override
    {
        if (m_onOutsideTouch)
            m_onOutsideTouch();
    }

private:
    std::function<void()> m_onOutsideTouch;
};

} // namespace

UIMenuController& UIMenuController::sharedMenuController()
{
    static UIMenuController controller;
    return controller;
}

void UIMenuController::setTargetRect(const QRectF& rect, UIView* view)
{
    m_targetRect = rect;
    m_targetView = view;
}

UIView* UIMenuController::menuView() const
{
    return m_menu && !m_menu->subviews().isEmpty() ? m_menu->subviews().constFirst() : nullptr;
}

void UIMenuController::setMenuVisible(bool visible, bool)
{
    if (visible)
        show();
    else
        hide();
}

void UIMenuController::show()
{
    hide();
    UIWindow* window = m_targetView ? m_targetView->window() : nullptr;
    if (m_items.isEmpty() || !window)
        return;
    const QRectF target = m_targetView->convertRectToView(m_targetRect, nullptr);
    auto* catcher = new MenuCatcherView(window->bounds(), [this] { hide(); });
    auto* bar = new UIView();
    bar->setBackgroundColor(QColor(30, 30, 30, 235));
    bar->layer()->setCornerRadius(6);
    qreal x = 0;
    const QList<UIMenuItem> items = m_items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* button = new UIButton(UIButtonType::Custom);
        button->setTitle(items[i].title, UIControlStateFlag::Normal);
        button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
        button->setTitleColor(QColor(160, 160, 160), UIControlStateFlag::Highlighted);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        const qreal width = std::ceil(button->titleLabel()->sizeThatFits(QSizeF(1000, kBarHeight)).width()) + 2 * kItemPadding;
        button->setFrame(QRectF(x, 0, width, kBarHeight));
        const std::function<void()> action = items[i].action;
        button->addAction(UIControlEvent::TouchUpInside, [this, action](UIControl*, UIEvent*) {
            hide();
            if (action)
                action();
        });
        bar->addSubview(button);
        x += width;
        if (i + 1 < items.size()) {
            auto* line = new UIView(QRectF(x, 8, 1, kBarHeight - 16));
            line->setBackgroundColor(QColor(90, 90, 90));
            bar->addSubview(line);
            x += 1;
        }
    }
    const QRectF bounds = window->bounds();
    const qreal left = std::clamp(target.center().x() - x / 2, bounds.left() + 4, std::max(bounds.left() + 4, bounds.right() - 4 - x));
    const qreal above = target.top() - kArrow - kBarHeight;
    const qreal top = above >= bounds.top() + 20 ? above : std::min(target.bottom() + kArrow, bounds.bottom() - kBarHeight);
    bar->setFrame(QRectF(left, top, x, kBarHeight));
    catcher->addSubview(bar);
    catcher->setBackKeyClose([this] { hide(); });
    window->addSubview(catcher);
    m_menu = catcher;
}

void UIMenuController::hide()
{
    if (!m_menu)
        return;
    UIView* menu = m_menu;
    m_menu = nullptr;
    platform::NotificationCenter::defaultCenter().post(UIMenuControllerWillHideMenuNotification);
    menu->removeFromSuperview();
    menu->deleteLater();
}
