// The item-use panel's card and the item it shows.
#include "backpack/gift/MyBackpackModelViewController.h"

#include "backpack/gift/BackpackStrings.h"
#include "backpack/gift/LoadingOverlay.h"
#include "backpack/gift/ItemIconLoad.h"

#include "user/core/UserInterface.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/image/ImageLoadOperation.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"

namespace {

constexpr qreal kDescriptionWidth = 145;

UILabel* addLabel(UIView* parent, const QRectF& frame, qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    return label;
}

UIButton* addButton(UIView* parent, const QRectF& frame, const QString& normal, const QString& highlighted)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setBackgroundImage(UIImage::imageNamed(normal), UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(highlighted), UIControlStateFlag::Highlighted);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    parent->addSubview(button);
    return button;
}

} // namespace

MyBackpackModelViewController::ItemKind MyBackpackModelViewController::itemKindOfType(std::int64_t itemType)
{
    if (itemType >= 10000 && itemType <= 19999)
        return ItemKind::DrawTicket;
    if (itemType >= 20000 && itemType <= 29999)
        return ItemKind::Flowers;
    if (itemType >= 30000 && itemType <= 49999)
        return ItemKind::Openable;
    return ItemKind::None;
}

MyBackpackModelViewController::MyBackpackModelViewController() = default;

MyBackpackModelViewController::~MyBackpackModelViewController()
{
    cancelUseRequest();
    if (m_iconLoad)
        m_iconLoad->cancel();
    for (const QPointer<UIGestureRecognizer>& recognizer : std::as_const(m_recognizers)) {
        if (recognizer)
            recognizer->setDelegate(nullptr);
    }
}

void MyBackpackModelViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    initSubViews();
}

void MyBackpackModelViewController::initSubViews()
{
    if (m_mainView)
        return;
    UIView* root = view();
    root->setBackgroundColor(QColor(0, 0, 0, int(0.7 * 255)));
    root->setUserInteractionEnabled(true);
    auto* closeTap = new UITapGestureRecognizer([this](UIGestureRecognizer*) { onCloseModelView(); });
    closeTap->setDelegate(this);
    root->addGestureRecognizer(closeTap);

    const QRectF bounds = root->bounds();
    m_mainView = new UIView(QRectF((bounds.width() - kCardWidth) / 2, (bounds.height() - kCardHeight) / 2, kCardWidth,
                                   kCardHeight));
    m_mainView->setUserInteractionEnabled(true);
    // A tap on the card is taken here and does nothing, so it does not close the panel.
    auto* cardTap = new UITapGestureRecognizer([](UIGestureRecognizer*) {});
    cardTap->setDelegate(this);
    m_mainView->addGestureRecognizer(cardTap);
    m_recognizers = {closeTap, cardTap};
    root->addSubview(m_mainView);

    auto* frame = new UIImageView(m_mainView->bounds());
    frame->setImage(UIImage::imageNamed(QStringLiteral("backpack_model_frame1.png"))
                        .resizableImageWithCapInsets(UIEdgeInsets{5, 5, 5, 5}));
    m_mainView->addSubview(frame);

    m_goodImage = new UIImageView(QRectF(10, 20, 90, 90));
    m_mainView->addSubview(m_goodImage);
    const qreal textX = m_goodImage->frame().right() + 10;
    m_goodName = addLabel(m_mainView, QRectF(textX, 30, 140, 18), 13, Qt::black);
    m_goodCountBg = new UIImageView(QRectF());
    m_goodCountBg->setImage(UIImage::imageNamed(QStringLiteral("backpack_flower_count1.png")));
    m_mainView->addSubview(m_goodCountBg);
    m_goodCount = addLabel(m_goodCountBg, QRectF(), 10, Qt::white);

    m_goodDescriptionLabel =
        addLabel(m_mainView, QRectF(textX, m_goodName->frame().bottom() + 5, kDescriptionWidth, 60), 11, Qt::gray);
    m_goodDescriptionLabel->setNumberOfLines(4);
    m_sourceLabel = addLabel(m_mainView, QRectF(textX, m_goodDescriptionLabel->frame().bottom(), kDescriptionWidth, 20), 11,
                             QColor(0xA6, 0xA6, 0xA4));
    m_sourceLabel->setNumberOfLines(1);

    m_useButton = addButton(m_mainView, QRectF(114, 124, 60, 25), QStringLiteral("backpack_model_use1.png"),
                            QStringLiteral("backpack_model_use_highlight1.png"));
    m_useButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { useButtonHandle(); });
    m_sendButton = addButton(m_mainView, QRectF(m_useButton->frame().right() + 10, 124, 60, 25),
                             QStringLiteral("backpack_model_present1.png"),
                             QStringLiteral("backpack_model_present_highlight1.png"));
    m_sendButton->setTitle(backpackText(QStringLiteral("MyBackpackModelView_send_button_text")), UIControlStateFlag::Normal);
    m_sendButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { sendButtonHandle(); });
}

bool MyBackpackModelViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    return !touch || !dynamic_cast<UIButton*>(touch->view());
}

void MyBackpackModelViewController::changeDataHandle(const MyItemList& item)
{
    (void)view(); // builds the card when the view was not loaded yet
    m_itemData = item;
    ++m_shownNumber;
    const BpItemTypeListPtr& type = item.bpItemTypeList;
    if (m_iconLoad)
        m_iconLoad->cancel();
    m_iconLoad = backpack_gift::loadItemIcon(m_goodImage, type ? type->iconurl : QString());
    tableClothFrameSetWithName(type ? type->title : QString(), item.pack_num);

    const QString description = type ? type->desc : QString();
    m_goodDescriptionLabel->setText(description);
    QRectF descriptionFrame = m_goodDescriptionLabel->frame();
    descriptionFrame.setHeight(
        NSStringSizeWithFont(description, UIFont::systemFontOfSize(11), QSizeF(kDescriptionWidth, 100)).height());
    m_goodDescriptionLabel->setFrame(descriptionFrame);
    QRectF sourceFrame = m_sourceLabel->frame();
    sourceFrame.moveTop(descriptionFrame.bottom() + 10);
    m_sourceLabel->setFrame(sourceFrame);

    showSource(item);
    showButtons(item);

    // Fitted once more to at most four lines (60 points) of its text.
    descriptionFrame.setSize(NSStringSizeWithFont(description, m_goodDescriptionLabel->font(),
                                                  QSizeF(kDescriptionWidth, 60), m_goodDescriptionLabel->lineBreakMode()));
    m_goodDescriptionLabel->setFrame(descriptionFrame);
}

void MyBackpackModelViewController::tableClothFrameSetWithName(const QString& name, std::int64_t count)
{
    const QString countText = platform::format(u"%zd", count);
    m_goodCount->setText(countText);
    m_goodName->setText(name);
    QRectF nameFrame = m_goodName->frame();
    nameFrame.setSize(NSStringSizeWithFont(name, m_goodName->font(), QSizeF(110, 16)));
    m_goodName->setFrame(nameFrame);
    const qreal width = NSStringSizeWithFont(countText, m_goodCount->font(), QSizeF(35, 13)).width();
    m_goodCountBg->setFrame(QRectF(nameFrame.right() + 4, nameFrame.top() + 1, width + 8, 14));
    m_goodCount->setFrame(QRectF(4, 0, width, 13));
}

void MyBackpackModelViewController::showSource(const MyItemList& item)
{
    if (item.sourceType != MyItemList::kSourceUser) {
        m_sourceLabel->setText(QStringLiteral("来自：系统"));
        return;
    }
    if (item.sourceId == 0)
        return;
    const QPointer<MyBackpackModelViewController> self(this);
    const std::uint64_t shown = m_shownNumber;
    const std::uint64_t giver = item.sourceId;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [self, shown, giver] {
        const auto users = UserInterface::singleton();
        const DetailUserInfoPtr profile = users ? users->userInfoSyncWithUid(giver, nullptr) : nullptr;
        // A giver nobody knows shows the id for the name.
        const QString name = profile ? profile->name() : QString::number(giver);
        // Safe while logout waits: it waits for the counted blocks off the main thread.
        dispatch_sync_counted(platform::DispatchQueue::main(), [self, shown, giver, name] {
            if (self && self->m_shownNumber == shown && self->m_sourceLabel)
                self->m_sourceLabel->setText(platform::format(u"来自：%@（%lld）", name, giver));
        });
    });
}

void MyBackpackModelViewController::showButtons(const MyItemList& item)
{
    m_useButton->setHidden(false);
    m_sendButton->setHidden(false);
    const bool opens = itemKindOfType(item.itemtype) == ItemKind::Openable;
    m_useButton->setTitle(backpackText(opens ? QStringLiteral("MyBackpackModelView_open_button_text")
                                             : QStringLiteral("MyBackpackModelView_use_button_text")),
                          UIControlStateFlag::Normal);
    if (item.bpItemTypeList && item.bpItemTypeList->monopoly == 1) {
        m_useButton->setHidden(true);
        m_sendButton->setHidden(!item.isWhiteListed);
    }
}

void MyBackpackModelViewController::onCloseMyBackpackModelViewController(int code)
{
    if (m_delegate) {
        m_delegate->onCloseMyBackpackModelViewController(code);
        return;
    }
    willMoveToParentViewController(nullptr);
    view()->removeFromSuperview();
    removeFromParentViewController();
}

void MyBackpackModelViewController::onCloseModelView()
{
    if (m_delegate)
        m_delegate->onCloseMyBackpackModelViewController(kClosedByUser);
}

void MyBackpackModelViewController::showHub(const QString& text)
{
    backpack_gift::showLoadingOverlay(m_hubView, view(), text);
}
