#include "chat/controller/PublicSrvMenuDecorator.h"

#include "chat/controller/MessageViewController.h"
#include "chat/controller/PublicSrvChatMessageStrategy.h"

#include "public_service/manager/PublicSrvManager.h"

#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"
#include "shell/browser/ZqBrowsableLink.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "uikit/CALayer.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/PopTipView.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include <QPointer>

namespace {

const QString kSubMenuIdentifier = QStringLiteral("SubMenuIdentifier");
const QColor kKeyTitle(0x66, 0x66, 0x66);
const QColor kKeyTitleSelected(0x00, 0x79, 0xff);
const QColor kSubMenuTitle(0x33, 0x33, 0x33);
const QColor kSubMenuLine(0xba, 0xba, 0xba, 128);
constexpr double kSubMenuFontSize = 13;
constexpr double kWaitingWidth = 80;
constexpr double kWaitingHeight = 20;

UIControlState normalState()
{
    return UIControlStateFlag::Normal;
}

UIControlState activeState()
{
    return UIControlStateFlag::Highlighted | UIControlStateFlag::Selected;
}

} // namespace

PublicSrvMenuDecorator::PublicSrvMenuDecorator(QString pspid, std::shared_ptr<PublicSrvChatMessageStrategy> strategy)
    : ChatInputDecorator(strategy)
    , m_pspid(std::move(pspid))
    , m_publicSrcStrategy(std::move(strategy))
{
}

PublicSrvMenuDecorator::~PublicSrvMenuDecorator()
{
    // The pop-ups' tables name this decorator as their source.
    for (const QPointer<PopTipView>& popTip : std::as_const(m_visiblePopTipViews)) {
        if (!popTip)
            continue;
        if (auto* table = dynamic_cast<UITableView*>(popTip->customView())) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
        popTip->dismissAnimated(false);
    }
}

QList<UIButton*> PublicSrvMenuDecorator::menuButtons() const
{
    QList<UIButton*> buttons;
    for (const QPointer<UIButton>& button : m_menuButtons)
        if (button)
            buttons.append(button);
    return buttons;
}

bool PublicSrvMenuDecorator::isMenuBarShown() const
{
    return m_menuView && !m_menuView->isHidden() && inputPanel() && inputPanel()->isHidden();
}

void PublicSrvMenuDecorator::viewDidLoad()
{
    ChatInputDecorator::viewDidLoad();
    if (!controller())
        return;
    m_menuObservation = observeEventOnMain(kMenuChangedEvent, [this](const UiNotification& event) {
        getPublicMenu(event.exData().toMap());
    });
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    PublicSrvManager::instance()->getPublicMenuWithPspid(m_pspid, [weak](const PublicSrvMenuList& menus) {
        if (const auto self = std::static_pointer_cast<PublicSrvMenuDecorator>(weak.lock()); self && !menus.isEmpty())
            self->applyMenus(menus);
    });
}

void PublicSrvMenuDecorator::applyMenus(const PublicSrvMenuList& menus)
{
    MessageViewController* screen = controller();
    if (!screen || !customToolPanel())
        return;
    m_menuArray = menus;
    dismissAllPopTipViews();
    if (menus.isEmpty()) {
        replaceCustomToolPanel(new InputCustomToolPanel(customToolPanel()->frame()));
        screen->view()->endEditing(true);
        if (m_menuView) {
            if (isMenuBarShown())
                switchChatInput();
            m_menuView->removeFromSuperview();
            m_menuView->deleteLater();
            m_menuView = nullptr;
            m_menuButtons.clear();
            m_currentSelectMenuBtn = nullptr;
        }
        return;
    }
    auto* toolPanel = new InputPublicSrvToolPanel(customToolPanel()->frame());
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    toolPanel->menuBtn()->addAction(UIControlEvent::TouchUpInside, [weak](UIControl*, UIEvent*) {
        if (const auto self = std::static_pointer_cast<PublicSrvMenuDecorator>(weak.lock()))
            self->switchChatInput();
    });
    replaceCustomToolPanel(toolPanel);
    initMenuView();
    screen->view()->endEditing(true);
    switchChatInput();
}

void PublicSrvMenuDecorator::getPublicMenu(const QVariantMap& exData)
{
    // Only this account's menus; the list comes with the account it belongs to.
    if (exData.value(QStringLiteral("pspid")).toString() != m_pspid)
        return;
    applyMenus(exData.value(QStringLiteral("list")).value<PublicSrvMenuList>());
}

void PublicSrvMenuDecorator::initMenuView()
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    UIView* view = screen->view();
    const double width = view->bounds().width();
    const double height = view->bounds().height();
    if (m_menuView) {
        m_menuView->removeFromSuperview();
        m_menuView->deleteLater();
    }
    m_menuButtons.clear();
    m_currentSelectMenuBtn = nullptr;

    auto* bar = new UIView(QRectF(0, height, width, kBarHeight));
    bar->setHidden(true);
    auto* background = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_public_bottom_bg.png")));
    background->setFrame(bar->bounds());
    bar->addSubview(background);
    auto* keyboard = new UIButton(UIButtonType::Custom, QRectF(0, 0, kSwitchWidth, kBarHeight));
    keyboard->setImage(UIImage::imageNamed(QStringLiteral("chat_public_switch_keyboard.png")), normalState());
    keyboard->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin | UIViewAutoresizingFlag::FlexibleBottomMargin);
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    keyboard->addAction(UIControlEvent::TouchUpInside, [weak](UIControl*, UIEvent*) {
        if (const auto self = std::static_pointer_cast<PublicSrvMenuDecorator>(weak.lock()))
            self->switchChatInput();
    });
    bar->addSubview(keyboard);

    const qsizetype count = m_menuArray.size();
    const double keyWidth = count ? (width - kSwitchWidth) / double(count) - 1 : 0;
    const UIImage line = UIImage::imageNamed(QStringLiteral("chat_public_line.png"));
    for (qsizetype i = 0; i < count; ++i) {
        const PublicSrvMenuModel& menu = m_menuArray[i];
        auto* separator = new UIImageView(line);
        separator->setFrame(QRectF(kSwitchWidth + double(i) * (keyWidth + 1), 0, 1, kBarHeight));
        bar->addSubview(separator);
        auto* key = new UIButton(UIButtonType::Custom,
                                 QRectF(kSwitchWidth + 1 + double(i) * (keyWidth + 1), 0, keyWidth, kBarHeight));
        key->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        for (const UIControlState state : {normalState(), UIControlState(UIControlStateFlag::Selected)})
            key->setTitle(menu.name, state);
        key->setTitleColor(kKeyTitle, normalState());
        key->setTitleColor(kKeyTitleSelected, UIControlStateFlag::Highlighted);
        key->setTitleColor(kKeyTitleSelected, UIControlStateFlag::Selected);
        key->setTitleColor(kKeyTitleSelected, activeState());
        if (!menu.subButtons.isEmpty()) {
            const UIImage normal = UIImage::imageNamed(QStringLiteral("chat_public_menu_normal.png"));
            const UIImage selected = UIImage::imageNamed(QStringLiteral("chat_public_menu_selected.png"));
            key->setImage(normal, normalState());
            key->setImage(selected, UIControlStateFlag::Highlighted);
            key->setImage(selected, UIControlStateFlag::Selected);
            key->setImage(selected, activeState());
            // The mark right of the title.
            const double imageWidth = normal.size().width();
            const double titleWidth = key->titleLabel()->sizeThatFits(QSizeF(keyWidth, kBarHeight)).width();
            key->setTitleEdgeInsets(UIEdgeInsets{0, -imageWidth, 0, imageWidth});
            key->setImageEdgeInsets(UIEdgeInsets{0, titleWidth, 0, -titleWidth});
        }
        key->addAction(UIControlEvent::TouchUpInside, [weak](UIControl* sender, UIEvent*) {
            if (const auto self = std::static_pointer_cast<PublicSrvMenuDecorator>(weak.lock()))
                self->menuBtnClicked(static_cast<UIButton*>(sender));
        });
        bar->addSubview(key);
        m_menuButtons.append(key);
    }
    view->addSubview(bar);
    m_menuView = bar;

    if (m_waitingView) {
        m_waitingView->removeFromSuperview();
        m_waitingView->deleteLater();
    }
    auto* waiting = new UIView(QRectF((width - kWaitingWidth) / 2, height - 70, kWaitingWidth, kWaitingHeight));
    waiting->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    waiting->setBackgroundColor(QColor(0, 0, 0, 128));
    waiting->layer()->setCornerRadius(3);
    auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::White);
    spinner->setFrame(QRectF(5, 0, 20, 20));
    spinner->startAnimating();
    waiting->addSubview(spinner);
    auto* label = new UILabel(QRectF(30, 0, 40, 20));
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Qt::white);
    label->setFont(UIFont::systemFontOfSize(10));
    label->setText(kWaitingText);
    waiting->addSubview(label);
    waiting->setHidden(true);
    view->addSubview(waiting);
    m_waitingView = waiting;
}

void PublicSrvMenuDecorator::switchChatInput()
{
    MessageViewController* screen = controller();
    InputPanel* panel = inputPanel();
    if (!screen || !panel || !m_menuView)
        return;
    dismissAllPopTipViews();
    dismissKeyBoard();
    clearSelectedMenuButton();
    UIView* view = screen->view();
    const double height = view->bounds().height();
    const bool showMenu = m_menuView->isHidden();
    if (showMenu) {
        view->bringSubviewToFront(m_menuView);
        chatInputViewTopChange(m_currentTopOffset);
    } else {
        view->bringSubviewToFront(panel);
        chatInputViewTopChange(-m_currentTopOffset);
    }
    m_menuView->setHidden(false);
    panel->setHidden(false);
    const double toolBarHeight = customToolPanel() ? customToolPanel()->frame().height() : kToolBarHeight;
    QPointer<UIView> bar = m_menuView.data();
    QPointer<InputPanel> input = panel;
    UIView::animate(
        kSwitchAnimationDuration,
        [bar, input, height, toolBarHeight, showMenu] {
            QRectF barFrame = bar->frame();
            QRectF panelFrame = input->frame();
            barFrame.moveTop(showMenu ? height - barFrame.height() : height);
            panelFrame.moveTop(showMenu ? height : height - toolBarHeight);
            bar->setFrame(barFrame);
            input->setFrame(panelFrame);
        },
        [bar, input, showMenu](bool) {
            if (showMenu && input)
                input->setHidden(true);
            else if (!showMenu && bar)
                bar->setHidden(true);
        });
}

void PublicSrvMenuDecorator::chatInputViewTopChange(double dy)
{
    if (dy == 0)
        return;
    if (customToolPanel())
        m_currentTopOffset = customToolPanel()->frame().height() - kToolBarHeight;
    ChatInputDecorator::chatInputViewTopChange(dy);
}

qint64 PublicSrvMenuDecorator::indexOfMenuBtnClicked(UIButton* button) const
{
    // By the key's place, not its title: two menus of one name each act as themselves.
    for (qsizetype i = 0; i < m_menuButtons.size(); ++i)
        if (m_menuButtons[i] == button)
            return i < m_menuArray.size() ? qint64(i) : -1;
    return -1;
}

double PublicSrvMenuDecorator::widthOfSubMenuTableView(const PublicSrvMenuModel& menu)
{
    double widest = 0;
    for (const PublicSrvMenuModel& item : menu.subButtons)
        widest = std::max(widest, NSStringSizeWithFont(item.name, UIFont::systemFontOfSize(kSubMenuFontSize)).width());
    return widest;
}

void PublicSrvMenuDecorator::clearSelectedMenuButton()
{
    if (m_currentSelectMenuBtn)
        m_currentSelectMenuBtn->setSelected(false);
    m_currentSelectMenuBtn = nullptr;
}

void PublicSrvMenuDecorator::menuBtnClicked(UIButton* button)
{
    dismissAllPopTipViews();
    if (button && button == m_currentSelectMenuBtn) {
        clearSelectedMenuButton();
        return;
    }
    const qint64 index = indexOfMenuBtnClicked(button);
    if (index < 0)
        return;
    clearSelectedMenuButton();
    m_currentSelectMenuIndex = index;
    const PublicSrvMenuModel menu = m_menuArray[index];
    if (!menu.subButtons.isEmpty()) {
        button->setSelected(true);
        m_currentSelectMenuBtn = button;
        showSubMenu(button, menu);
        return;
    }
    performMenuAction(menu);
}

void PublicSrvMenuDecorator::showSubMenu(UIButton* button, const PublicSrvMenuModel& menu)
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    auto* table = new UITableView(
        QRectF(0, 0, widthOfSubMenuTableView(menu) + 20, kSubMenuRowHeight * double(menu.subButtons.size())),
        UITableViewStyle::Plain);
    table->setBackgroundColor(Qt::white);
    table->layer()->setCornerRadius(5);
    table->setClipsToBounds(true);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setScrollEnabled(false);
    table->setDataSource(this);
    table->setDelegate(this);
    auto* popTip = new PopTipView(table);
    popTip->setBackgroundColour(Qt::white);
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    popTip->setDismissedByUser([weak](PopTipView* dismissed) {
        if (const auto self = std::static_pointer_cast<PublicSrvMenuDecorator>(weak.lock()))
            self->popTipViewWasDismissedByUser(dismissed);
    });
    popTip->presentPointingAtView(button, screen->view(), true);
    m_visiblePopTipViews.append(popTip);
}

void PublicSrvMenuDecorator::popTipViewWasDismissedByUser(PopTipView* popTip)
{
    m_visiblePopTipViews.removeAll(QPointer<PopTipView>(popTip));
    clearSelectedMenuButton();
}

void PublicSrvMenuDecorator::dismissAllPopTipViews()
{
    const QList<QPointer<PopTipView>> open = std::exchange(m_visiblePopTipViews, {});
    for (const QPointer<PopTipView>& popTip : open) {
        if (!popTip)
            continue;
        // The table may outlive this decorator while it fades.
        if (auto* table = dynamic_cast<UITableView*>(popTip->customView())) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
        popTip->dismissAnimated(true);
    }
}

void PublicSrvMenuDecorator::performMenuAction(const PublicSrvMenuModel& menu)
{
    if (!menu.url.isEmpty()) {
        QString link = PublicSrvManager::instance()->replaceSidAndUidContainsInURL(menu.url);
        if (link.isEmpty())
            link = menu.url;
        // Account content names the page: only http and https open, the rest is logged.
        zq_browsable_link::openInBrowser(controller(), link);
        return;
    }
    if (m_waitingView) {
        m_waitingView->setHidden(false);
        const QPointer<UIView> waiting = m_waitingView.data();
        dispatch_after_counted(platform::DispatchQueue::main(), kWaitingHintTime, [waiting] {
            if (waiting)
                waiting->setHidden(true);
        });
    }
    m_publicSrcStrategy->sendEventMessage(menu.type, menu.key);
}

bool PublicSrvMenuDecorator::gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer)
{
    return !m_visiblePopTipViews.isEmpty() || ChatInputDecorator::gestureRecognizerShouldBegin(recognizer);
}

void PublicSrvMenuDecorator::handleSingleFingerEvent(UIGestureRecognizer* recognizer)
{
    dismissAllPopTipViews();
    clearSelectedMenuButton();
    ChatInputDecorator::handleSingleFingerEvent(recognizer);
}

int PublicSrvMenuDecorator::numberOfRowsInSection(UITableView*, int)
{
    if (m_currentSelectMenuIndex < 0 || m_currentSelectMenuIndex >= m_menuArray.size())
        return 0;
    return int(m_menuArray[m_currentSelectMenuIndex].subButtons.size());
}

qreal PublicSrvMenuDecorator::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kSubMenuRowHeight;
}

UITableViewCell* PublicSrvMenuDecorator::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    constexpr int kNameTag = 1;
    constexpr int kLineTag = 2;
    const double width = tableView->frame().width();
    auto* cell = tableView->dequeueReusableCellWithIdentifier(kSubMenuIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kSubMenuIdentifier);
        auto* label = new UILabel(QRectF(0, 0, width, 30));
        label->setTag(kNameTag);
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(UIFont::systemFontOfSize(kSubMenuFontSize));
        label->setTextColor(kSubMenuTitle);
        cell->contentView()->addSubview(label);
        auto* line = new UIView(QRectF(0, 34, width, 1));
        line->setTag(kLineTag);
        line->setBackgroundColor(kSubMenuLine);
        cell->contentView()->addSubview(line);
    }
    const PublicSrvMenuList& items = m_menuArray[m_currentSelectMenuIndex].subButtons;
    if (auto* label = dynamic_cast<UILabel*>(cell->contentView()->viewWithTag(kNameTag)))
        label->setText(items.value(indexPath.row()).name);
    if (UIView* line = cell->contentView()->viewWithTag(kLineTag))
        line->setHidden(indexPath.row() == items.size() - 1);
    return cell;
}

void PublicSrvMenuDecorator::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (m_currentSelectMenuIndex < 0 || m_currentSelectMenuIndex >= m_menuArray.size())
        return;
    const PublicSrvMenuModel item = m_menuArray[m_currentSelectMenuIndex].subButtons.value(indexPath.row());
    dismissAllPopTipViews();
    clearSelectedMenuButton();
    performMenuAction(item);
}
