#include "secondary/controller/DealDetailViewController.h"

#include "secondary/controller/MarketViewController.h"
#include "secondary/detail/SecondaryTexts.h"
#include "secondary/net/SecondaryCache.h"
#include "secondary/view/DealActionView.h"
#include "secondary/view/SecondaryHeaderView.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"

#include "platform/Format.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace secondary_detail;

namespace {

const QColor kLabelColor(0x90, 0x7F, 0x6F);

UILabel* detailLabel(const QFont& font, int lines)
{
    auto* label = new UILabel();
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(kLabelColor);
    label->setHighlightedTextColor(Qt::white);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setFont(font);
    label->setNumberOfLines(lines);
    label->setText(QString());
    return label;
}

qreal wrappedHeight(const UILabel* label, qreal width)
{
    if (label->text().isEmpty())
        return 0;
    return std::ceil(label->sizeThatFits(QSizeF(width, 100000)).height());
}


void setRightButtonImages(SecondaryHeaderView* header, const QString& normal, const QString& pressed)
{
    if (UIButton* button = header ? header->btnRight() : nullptr) {
        // The page's own pictures replace the base's publish mark.
        button->setImage(UIImage(), UIControlStateFlag::Normal);
        button->setImage(UIImage(), UIControlStateFlag::Highlighted);
        button->setBackgroundImage(UIImage::imageNamed(normal), UIControlStateFlag::Normal);
        button->setBackgroundImage(UIImage::imageNamed(pressed), UIControlStateFlag::Highlighted);
    }
}

} // namespace

DealDetailViewController::~DealDetailViewController()
{
    cancelNetOperation();
    if (m_photoLoad)
        m_photoLoad->cancel();
    if (m_previewLoad)
        m_previewLoad->cancel();
    if (m_imgPreView && !m_imgPreView->superview())
        delete m_imgPreView.data();
}

bool DealDetailViewController::isOwner() const
{
    return m_curItem.uid == CurUserInfo::instance().qwUid();
}

void DealDetailViewController::viewInitialize()
{
    SecondaryBaseViewController::viewInitialize();
    SecondaryHeaderView* bar = header();
    bar->lbTitle()->setText(secondaryText(u"Secondary_DealDetailView_header_title"_s));
    setRightButtonImages(bar, u"market_ic_chat.png"_s, u"market_ic_chat_press.png"_s);

    const qreal width = view()->bounds().width();
    m_contentScroll = new UIScrollView();
    m_detailView = new UIView(QRectF(0, 0, width, kPanelHeight));
    m_detailView->setBackgroundColor(QColor(0xF1, 0xEF, 0xEF));
    m_contentScroll->addSubview(m_detailView);
    m_contentScroll->setContentSize(m_detailView->bounds().size());
    view()->addSubview(m_contentScroll);

    const UIImage background = UIImage::imageNamed(u"market_bg.jpg"_s).resizableImageWithCapInsets(UIEdgeInsets{20, 20, 20, 20});
    m_panelBg = new UIImageView(background);
    m_imageHead = new UIImageView(UIImage::imageNamed(u"market_detail_bg.png"_s));
    m_viewFace = new UIImageView(UIImage::imageNamed(u"market_default_avatar.png"_s));
    m_viewFace->setUserInteractionEnabled(true);
    m_btnFaceContent = new UIButton(UIButtonType::Custom);
    m_btnFaceContent->setBackgroundColor(Qt::transparent);
    m_btnFaceContent->layer()->setCornerRadius(2);
    m_btnFaceContent->setClipsToBounds(true);
    m_viewFace->addSubview(m_btnFaceContent);
    m_lbName = detailLabel(UIFont::fontWithName(u"Helvetica-Bold"_s, 18), 1);
    m_lbWorkNum = detailLabel(UIFont::systemFontOfSize(12), 1);
    m_lbStatus = detailLabel(UIFont::systemFontOfSize(14), 1);
    m_lbTitle = detailLabel(UIFont::fontWithName(u"Helvetica-Bold"_s, 18), 0);
    m_lbDescrip = detailLabel(UIFont::systemFontOfSize(16), 0);
    m_lbPrice = detailLabel(UIFont::systemFontOfSize(16), 1);
    m_imagePhoto = new UIImageView();
    m_imgPreControl = new UIControl();
    m_imgPreControl->setBackgroundColor(Qt::transparent);
    m_imgPreControl->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { OnPreview(); });
    for (UIView* element : std::initializer_list<UIView*>{m_panelBg, m_imageHead, m_viewFace, m_lbName, m_lbWorkNum,
                                                          m_lbStatus, m_lbTitle, m_lbDescrip, m_lbPrice, m_imagePhoto,
                                                          m_imgPreControl})
        m_detailView->addSubview(element);
    layoutSubviews();
}

void DealDetailViewController::preRefreshView(const DealItem& deal)
{
    m_curItem = deal;
    m_requestId = deal.dealId;
    SecondaryHeaderView* bar = header();
    if (isOwner()) {
        setRightButtonImages(bar, u"market_ic_operate.png"_s, u"market_ic_operate_press.png"_s);
        m_lbStatus->setText(statusText(deal.status));
        m_lbStatus->setTextColor(statusColor(deal.status, kLabelColor));
    } else {
        setRightButtonImages(bar, u"market_ic_chat.png"_s, u"market_ic_chat_press.png"_s);
        m_lbStatus->setText(QString());
    }
    const bool onSale = deal.status == DealItem::kStatusOnSale;
    if (bar && bar->btnRight()) {
        bar->btnRight()->setHidden(!onSale);
        bar->btnRight()->setEnabled(onSale);
    }
    if (bar)
        bar->ctlRight()->setEnabled(onSale);
    layoutSubviews();
}

void DealDetailViewController::layoutSubviews()
{
    if (!m_contentScroll)
        return;
    const qreal width = view()->bounds().width();
    m_contentScroll->setFrame(QRectF(0, gNavigationHeaderHeight, width, view()->bounds().height() - gNavigationHeaderHeight));
    m_panelBg->setFrame(QRectF(QPointF(0, 0), m_panelBg->image().size()));
    m_imageHead->setFrame(QRectF(0, 0, width, 95));
    m_viewFace->setFrame(QRectF(20, 15, 60, 60));
    m_btnFaceContent->setFrame(QRectF(0, 0, 60, 60));
    m_lbName->setFrame(QRectF(90, 17, 150, 20));
    m_lbWorkNum->setFrame(QRectF(90, 37, 150, 20));
    const qreal status = textWidthOf(m_lbStatus);
    m_lbStatus->setFrame(QRectF(width - 20 - status, 110, status, 40));
    const qreal title = wrappedHeight(m_lbTitle, width - 40 - status);
    m_lbTitle->setFrame(QRectF(20, 110, width - 40 - status, title));
    const qreal description = wrappedHeight(m_lbDescrip, width - 40 - status);
    m_lbDescrip->setFrame(QRectF(20, 112 + title, width - 40, description));
    m_lbPrice->setFrame(QRectF(20, 114 + title + description, width - 40, 25));
    QSizeF photo = m_imagePhoto->image().isNull() ? QSizeF() : m_imagePhoto->image().size();
    if (photo.width() > kPhotoWidthLimit)
        photo = QSizeF(kPhotoWidthLimit, std::round(photo.height() * kPhotoWidthLimit / photo.width()));
    m_imagePhoto->setFrame(QRectF((width - photo.width()) / 2, 141 + title + description, photo.width(), photo.height()));
    m_imgPreControl->setFrame(m_imagePhoto->frame());
    m_contentScroll->setContentSize(QSizeF(m_detailView->bounds().width(), 171 + title + description + photo.height()));
}

void DealDetailViewController::viewWillAppear(bool animated)
{
    SecondaryBaseViewController::viewWillAppear(animated);
    showRefreshView(true, secondaryText(u"Secondary_SecondaryBaseView_show_loading"_s));
    fetchDeal();
}

void DealDetailViewController::cancelNetOperation()
{
    if (m_netOperation)
        m_netOperation->cancel();
    m_netOperation.reset();
}

void DealDetailViewController::fetchDeal()
{
    cancelNetOperation();
    const auto manager = SecondaryCache::shareInstance().netManager();
    if (!manager) {
        // Logged out: nothing is sent and the page keeps what it shows.
        showRefreshView(false, QString());
        return;
    }
    QPointer<DealDetailViewController> guard = this;
    m_netOperation = manager->getDealDetailWithParam(
        {{u"deal_id"_s, m_requestId}}, [guard](const auto&, const QString& errorText, bool success, const QVariant& reply) {
            if (!guard)
                return;
            guard->m_netOperation.reset();
            if (success && reply.typeId() == QMetaType::QVariantMap) {
                guard->m_curItem = DealItem::initFromDictionary(reply);
                guard->showDealDetail();
            } else {
                guard->showRefreshView(false, QString());
                ProgressHUDExt::instance().show(true, errorText);
            }
            guard->layoutSubviews();
        });
}

void DealDetailViewController::showDealDetail()
{
    setAvatarWithUid(m_viewFace, m_curItem.uid);
    setTextWithUid(m_lbName, m_curItem.uid);
    m_lbTitle->setText(m_curItem.title);
    m_lbDescrip->setText(m_curItem.descriptionInfo);
    m_lbPrice->setText(platform::format(u"%@%@%@", secondaryText(u"Secondary_DealDetailView_price_descrip"_s),
                                        priceText(m_curItem.price), secondaryText(u"Secondary_DealDetailView_price_unit"_s)));
    loadPhoto();
    showRefreshView(false, QString());
    lookUpSeller(m_curItem.uid);
}

void DealDetailViewController::loadPhoto()
{
    if (m_photoLoad)
        m_photoLoad->cancel();
    const QUrl url(m_curItem.imageUrl);
    if (m_curItem.imageUrl.isEmpty() || !url.isValid())
        return;
    QPointer<DealDetailViewController> guard = this;
    m_photoLoad = ImageLoader::sharedManager().loadImageWithURL(
        url, ImageLoaderOption::RetryFailed, {},
        [guard](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
            if (!guard || !finished || image.isNull())
                return;
            guard->m_imagePhoto->setImage(image);
            guard->layoutSubviews();
        });
}

void DealDetailViewController::lookUpSeller(std::uint64_t uid)
{
    QPointer<DealDetailViewController> guard = this;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [guard, uid] {
        // The lookup blocks and waits for the main queue itself, so it runs here.
        const auto users = InterfaceFactory::factory().interfaceFor<UserInterface>(InterfaceFactory::kUserInterface);
        const DetailUserInfoPtr profile = users ? users->userInfoSyncWithUid(uid, nullptr) : nullptr;
        const QString workId = profile ? profile->strWorkId : QString();
        if (!profile)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, workId] {
            if (guard)
                guard->m_lbWorkNum->setText(workId);
        });
    });
}

void DealDetailViewController::OnBtnRight()
{
    if (!isOwner()) {
        const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
        if (UIViewController* chat = im ? im->createChatController(m_curItem.uid) : nullptr)
            zq_pushViewController(this, chat, true);
        return;
    }
    openActionSheet();
}

void DealDetailViewController::openActionSheet()
{
    if (m_actionView && m_actionView->superview())
        return;
    const QList<UIViewController*> stack = navigationController() ? navigationController()->viewControllers()
                                                                  : QList<UIViewController*>();
    for (auto it = stack.crbegin(); it != stack.crend() && !m_market; ++it)
        m_market = dynamic_cast<MarketViewController*>(*it);
    auto* sheet = new DealActionView(QRectF(20, 150, view()->bounds().width() - 40, 240), view());
    QPointer<DealDetailViewController> guard = this;
    sheet->setUpdateDealBlock([guard] {
        if (guard)
            guard->modifyDeal();
    });
    sheet->setDoneDealBlock([guard](std::int32_t status) {
        if (guard)
            guard->changeStatus(status);
    });
    sheet->viewInitialize();
    view()->addSubview(sheet);
    m_actionView = sheet;
}

void DealDetailViewController::modifyDeal()
{
    const QPointer<MarketViewController> market = m_market;
    removeActionSheet();
    if (market)
        market->modifyDealInfo(m_curItem);
}

void DealDetailViewController::removeActionSheet()
{
    if (m_actionView)
        m_actionView->onClose();
    m_actionView = nullptr;
}

void DealDetailViewController::changeStatus(std::int32_t status)
{
    showRefreshView(true, secondaryText(u"Secondary_DealDetailView_update_status"_s));
    cancelNetOperation();
    const auto manager = SecondaryCache::shareInstance().netManager();
    if (!manager) {
        showRefreshView(false, QString());
        return;
    }
    const QVariantMap param{{u"deal_id"_s, m_curItem.dealId}, {u"status"_s, status}, {u"remark"_s, u""_s}};
    QPointer<DealDetailViewController> guard = this;
    m_netOperation = manager->doneDealWithPostParam(param, [guard](const auto&, const QString& errorText, bool success,
                                                                   const QVariant&) {
        if (!guard)
            return;
        guard->m_netOperation.reset();
        guard->showRefreshView(false, QString());
        guard->removeActionSheet();
        if (!success) {
            // Closing is reported as it went: the deal stays on its page with the error shown.
            ProgressHUDExt::instance().show(true, errorText);
            return;
        }
        QPointer<MarketViewController> market = guard->m_market;
        UINavigationController* navigation = guard->navigationController();
        if (!market || !navigation)
            return;
        popToViewControllerWithCompletion(navigation, market, true, [market] {
            if (market)
                market->reloadDealList();
        });
    });
}

void DealDetailViewController::onClose()
{
    zq_popViewControllerAnimated(this, true);
}

void DealDetailViewController::OnPreview()
{
    if (!m_imgPreView) {
        const QRectF screen = UIScreen::mainScreen()->bounds();
        auto* preview = new UIView(screen);
        preview->setBackgroundColor(Qt::black);
        QPointer<UIView> target = preview;
        m_previewLoad = ImageLoader::sharedManager().loadImageWithURL(
            QUrl(m_curItem.imageUrl), ImageLoaderOption::RetryFailed, {},
            [target, screen](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
                if (!target || !finished || image.isNull())
                    return;
                auto* picture = new UIImageView(image);
                const QSizeF size = image.size();
                picture->setFrame(QRectF((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2,
                                         size.width(), size.height()));
                target->insertSubview(picture, 0);
            });
        auto* closer = new UIControl();
        closer->setFrame(screen);
        closer->setBackgroundColor(Qt::transparent);
        closer->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { hidePreview(); });
        preview->addSubview(closer);
        m_imgPreView = preview;
    }
    view()->addSubview(m_imgPreView);
}

void DealDetailViewController::hidePreview()
{
    if (m_imgPreView && m_imgPreView->superview())
        m_imgPreView->removeFromSuperview();
}
