#include "news/controller/NewsAtlasViewController.h"

#include "news/NewsInterface.h"
#include "news/controller/NewsDetailViewController.h"
#include "news/service/NewsService.h"

#include "photowall/core/AlbumInterfaceInstance.h"

#include "forum_sdk/model/ForumNewsModels.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"
#include "ui_framework/category/UIViewController_MethodExt.h"
#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Log.h"

#include <QFontMetricsF>
#include <QPointer>

#include <any>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor kCountColor(163, 163, 163);
const QColor kPraisedCountColor(219, 114, 114);
constexpr qreal kCountFontSize = 17;
constexpr qreal kBarMargin = 12;
constexpr qreal kButtonSize = 24;

UILabel* countLabel(const QRectF& frame)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(kCountFontSize));
    label->setTextColor(kCountColor);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

QString countText(qint64 number)
{
    return number <= 0 ? QString() : QString::number(number);
}

} // namespace

NewsAtlasViewController* NewsAtlasViewController::initWithNewsInfo(const QString& newsId, bool isHiddenBottomView)
{
    return ZqBaseViewController::create<NewsAtlasViewController>(newsId, isHiddenBottomView);
}

NewsAtlasViewController::NewsAtlasViewController(QString newsId, bool isHiddenBottomView)
    : m_newsId(std::move(newsId))
    , m_service(ZqBaseService::create<NewsService>())
    , m_isHiddenBottomView(isHiddenBottomView)
{
}

NewsAtlasViewController::~NewsAtlasViewController()
{
    m_reloadToken.reset();
    stopAlbumListRefreshWork();
}

void NewsAtlasViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    zq_setDisableInteractivePopGestureRecognizer(this, true);
}

void NewsAtlasViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    m_statusBar.screenWillAppear();
}

void NewsAtlasViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    m_statusBar.screenWillDisappear();
}

void NewsAtlasViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    if (!CommonMethods::isNetworkAvaible(true)) {
        setupBackHeader();
        return;
    }
    m_activityView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge);
    m_activityView->setCenter(view()->bounds().center());
    view()->addSubview(m_activityView);
    m_activityView->startAnimating();
    if (m_isHiddenBottomView)
        tryLoadAlbumData();
    else
        tryLoadNewsData();
}

UIControl* NewsAtlasViewController::backControl() const
{
    if (m_photoViewController)
        return m_photoViewController->backControl();
    return m_headerBackButton;
}

void NewsAtlasViewController::setupBackHeader()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    UIButton* back = header->setupLeftButtonWithDefaultImage();
    m_headerBackButton = back;
    header->setupHeaderBackGroundWithImage(UIImage());
    header->headerView()->setBackgroundColor(Qt::black);
    // The default arrow is dark for the light bars: on this black header it is drawn white.
    for (const UIControlStateFlag state : {UIControlStateFlag::Normal, UIControlStateFlag::Highlighted})
        back->setImage(imageWithTintColor(back->imageForState(state), Qt::white), state);
}

void NewsAtlasViewController::createLableWithTips(const QString& tips)
{
    if (!m_messageLabel) {
        m_messageLabel = new UILabel(QRectF(0, 0, 100, 30));
        m_messageLabel->setTextColor(Qt::white);
        m_messageLabel->setBackgroundColor(Qt::transparent);
        m_messageLabel->setTextAlignment(NSTextAlignment::Center);
        view()->addSubview(m_messageLabel);
    }
    m_messageLabel->setCenter(view()->bounds().center());
    m_messageLabel->setText(tips);
    setupBackHeader();
}

void NewsAtlasViewController::stopActivity()
{
    if (m_activityView)
        m_activityView->stopAnimating();
}

void NewsAtlasViewController::tryLoadNewsData()
{
    QPointer<NewsAtlasViewController> guard(this);
    m_service->getAltasNewsListWithNewsID(
        m_newsId,
        [guard](const std::shared_ptr<NewsAtlasDetail>& detail) {
            if (!guard)
                return;
            const QList<news_atlas::PhotoItem> items =
                detail ? news_atlas::newsPhotoItems(detail->imageInfoArray) : QList<news_atlas::PhotoItem>();
            if (items.isEmpty()) {
                guard->createLableWithTips(u"没有数据"_s);
            } else {
                guard->createPhotoBrowserWithArray(items);
                guard->createBottomView();
                guard->tryLoadPraiseAndCommentCount();
                guard->tryLoadCurrentPraiseStatus();
            }
            guard->stopActivity();
        },
        [guard](const QString& message) {
            if (!guard)
                return;
            guard->createLableWithTips(message);
            guard->stopActivity();
        });
}

void NewsAtlasViewController::stopAlbumListRefreshWork()
{
    if (m_hoAlbum) {
        m_hoAlbum->cancel();
        m_hoAlbum.reset();
    }
}

void NewsAtlasViewController::tryLoadAlbumData()
{
    stopAlbumListRefreshWork();
    const std::shared_ptr<AlbumInterfaceInstance> album = AlbumInterfaceInstance::albumInterface();
    if (!album) {
        LOG_ERROR("请求 ntrqAlbum 失败: no album module");
        createLableWithTips(u"没有数据"_s);
        stopActivity();
        return;
    }
    QPointer<NewsAtlasViewController> guard(this);
    m_hoAlbum = album->netReqAlbumsPicWithAlbumsID(
        m_newsId.toULongLong(), 0, kAlbumPageSize,
        [guard](const HTTPRequestOperation::Ptr&, const QString& errorText, bool success, const QVariantMap& reply) {
            if (guard)
                guard->showAlbumReply(success, errorText, reply);
        });
}

void NewsAtlasViewController::showAlbumReply(bool success, const QString& errorText, const QVariantMap& reply)
{
    m_hoAlbum.reset();
    stopActivity();
    if (!success) {
        LOG_ERROR("请求 ntrqAlbum 失败");
        createLableWithTips(errorText);
        return;
    }
    const news_atlas::AlbumPictures pictures = news_atlas::albumPhotoItems(reply);
    switch (pictures.outcome) {
    case news_atlas::AlbumPictures::NoData:
        createLableWithTips(u"没有数据"_s);
        break;
    case news_atlas::AlbumPictures::NoPictureData:
        ProgressHUDExt::instance().show(true, u"相册信息为空"_s);
        setupBackHeader();
        break;
    case news_atlas::AlbumPictures::Pictures:
        createPhotoBrowserWithArray(pictures.items);
        break;
    }
}

void NewsAtlasViewController::createPhotoBrowserWithArray(const QList<news_atlas::PhotoItem>& items)
{
    QList<PhotoRecordPtr> photos;
    for (const news_atlas::PhotoItem& item : items) {
        PhotoRecordPtr photo = PhotoRecord::photoWithURL(QUrl(item.url));
        photo->setCaption(item.caption);
        photo->setSource(item.source);
        photos << photo;
    }
    const QString title = items.isEmpty() ? QString() : items.first().source;
    m_photoViewController = MultiPhotoViewController::initWithImage(photos, {}, kBrowserStyle, title);
    if (!m_isHiddenBottomView)
        m_photoViewController->setActionDelegate(this);
    zq_setDisableInteractivePopGestureRecognizer(m_photoViewController, true);
    addChildViewController(m_photoViewController);
    m_photoViewController->view()->setFrame(view()->bounds());
    view()->addSubview(m_photoViewController->view());
    m_photoViewController->didMoveToParentViewController(this);

    QPointer<NewsAtlasViewController> guard(this);
    m_reloadToken = platform::NotificationCenter::defaultCenter().addObserver(
        NewsService::kReloadNewsNotification, [guard](const platform::Notification& note) {
            if (guard)
                guard->listenCommentChanged(note);
        });
}

void NewsAtlasViewController::createBottomView()
{
    UIView* bar = m_photoViewController ? m_photoViewController->bottomView() : nullptr;
    if (!bar)
        return;
    QPointer<NewsAtlasViewController> guard(this);
    m_praiseBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_praiseBtn->setFrame(QRectF(kBarMargin, 12.5, kButtonSize, kButtonSize));
    m_praiseBtn->setBackgroundImage(UIImage::imageNamed(u"news_atlas_praise_normal.png"_s), UIControlStateFlag::Normal);
    m_praiseBtn->addAction(UIControlEvent::TouchUpInside, [guard](UIControl*, UIEvent*) {
        if (guard)
            guard->doPraiseAction();
    });
    bar->addSubview(m_praiseBtn);
    m_praiseCountLabel = countLabel(QRectF(41, 14.5, 60, 20));
    bar->addSubview(m_praiseCountLabel);

    m_commentBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_commentBtn->setFrame(QRectF(265, 12.5, kButtonSize, kButtonSize));
    m_commentBtn->setBackgroundImage(UIImage::imageNamed(u"post_cell_comment.png"_s), UIControlStateFlag::Normal);
    m_commentBtn->addAction(UIControlEvent::TouchUpInside, [guard](UIControl*, UIEvent*) {
        if (guard)
            guard->doCommentAction();
    });
    bar->addSubview(m_commentBtn);
    m_commentCountLabel = countLabel(QRectF(290, 14.5, 20, 20));
    bar->addSubview(m_commentCountLabel);
}

void NewsAtlasViewController::tryLoadPraiseAndCommentCount()
{
    QPointer<NewsAtlasViewController> guard(this);
    m_service->getNewsPraiseAndCommentInfoByID(
        m_newsId, kCommentPageSize, ForumNewsTypeGallery, false,
        [guard](const std::shared_ptr<CommentReplyPraise>& record) {
            if (!guard || !record)
                return;
            guard->m_praiseCount = record->praiseList ? qint64(record->praiseList->total) : 0;
            guard->m_commentCount = record->commentList ? qint64(record->commentList->total) : 0;
            guard->setLabelTextWithPraiseNumber(guard->m_praiseCount);
            guard->setLabelTextWithCommentNumber(guard->m_commentCount);
        },
        [guard](const QString& message) {
            if (guard && !message.isEmpty())
                NotifyHUD::presentHintNotify(message);
        });
}

void NewsAtlasViewController::tryLoadCurrentPraiseStatus()
{
    QPointer<NewsAtlasViewController> guard(this);
    m_service->getNewsPraiseStatusByID(
        m_newsId, ForumNewsTypeGallery,
        [guard](bool praised) {
            if (guard)
                guard->setIsPraisedStauts(praised);
        },
        [guard](const QString& message) {
            if (guard && !message.isEmpty())
                NotifyHUD::presentHintNotify(message);
        });
}

void NewsAtlasViewController::setIsPraisedStauts(bool praised)
{
    m_isPraisedStauts = praised;
    modifyPraiseStatusWithIsPraised(praised);
}

void NewsAtlasViewController::modifyPraiseStatusWithIsPraised(bool praised)
{
    if (!m_praiseBtn)
        return;
    m_praiseBtn->setBackgroundImage(UIImage::imageNamed(praised ? u"news_praise_pressed.png"_s : u"news_praise_normal.png"_s),
                                    UIControlStateFlag::Normal);
    m_praiseCountLabel->setTextColor(praised ? kPraisedCountColor : kCountColor);
    setLabelTextWithPraiseNumber(m_praiseCount);
}

void NewsAtlasViewController::setLabelTextWithPraiseNumber(qint64 number)
{
    if (m_praiseCountLabel)
        m_praiseCountLabel->setText(countText(number));
}

void NewsAtlasViewController::setLabelTextWithCommentNumber(qint64 number)
{
    if (!m_commentCountLabel)
        return;
    const QString text = countText(number);
    m_commentCountLabel->setText(text);
    if (!text.isEmpty())
        moveCommentViewWithCountString(text);
}

void NewsAtlasViewController::moveCommentViewWithCountString(const QString& text)
{
    const QFontMetricsF metrics(UIFont::systemFontOfSize(kCountFontSize));
    const qreal width = std::ceil(metrics.boundingRect(QRectF(0, 0, 60, 30), Qt::AlignLeft | Qt::TextWordWrap, text).width());
    QRectF label = m_commentCountLabel->frame();
    label.setLeft(gScreenWidth - kBarMargin - width);
    label.setWidth(width);
    m_commentCountLabel->setFrame(label);
    QRectF button = m_commentBtn->frame();
    button.moveLeft(label.left() - 5 - kButtonSize);
    m_commentBtn->setFrame(button);
}

void NewsAtlasViewController::doPraiseAction()
{
    LOG_INFO("点赞");
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const bool praise = !m_isPraisedStauts;
    setIsPraisedStauts(praise);
    m_praiseBtn->setEnabled(false);
    m_praiseCount += praise ? 1 : -1;
    setLabelTextWithPraiseNumber(m_praiseCount);
    QPointer<NewsAtlasViewController> guard(this);
    const auto done = [guard] {
        if (guard)
            guard->m_praiseBtn->setEnabled(true);
    };
    const auto failed = [guard, praise](const QString& message) {
        if (!guard)
            return;
        guard->m_praiseCount += praise ? -1 : 1;
        guard->setIsPraisedStauts(!praise);
        if (!message.isEmpty())
            NotifyHUD::presentErrorNotify(message);
        guard->m_praiseBtn->setEnabled(true);
    };
    if (praise)
        m_service->CommitNewsPraise(m_newsId, ForumNewsTypeGallery, done, failed);
    else
        m_service->CancelNewsPraise(m_newsId, ForumNewsTypeGallery, done, failed);
}

void NewsAtlasViewController::doCommentAction()
{
    LOG_INFO("评论");
    const std::shared_ptr<NewsInterface> news = NewsInterface::newsInterface();
    UIViewController* page =
        news ? news->createNewsCommentViewController(m_newsId, nullptr, nullptr, m_praiseCount, NewsInfo::TypePictureSet) : nullptr;
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
    else
        delete page;
}

void NewsAtlasViewController::listenCommentChanged(const platform::Notification& notification)
{
    const qint64* kind = std::any_cast<qint64>(&notification.object);
    if (!kind)
        return;
    if (*kind == NewsService::ReloadNewsCommentPublished)
        ++m_commentCount;
    else if (*kind == NewsService::ReloadNewsCommentDeleted)
        --m_commentCount;
    else
        return;
    setLabelTextWithCommentNumber(m_commentCount);
}

void NewsAtlasViewController::didQuitButtomPushed()
{
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    const QList<UIViewController*>& stack = navigation->viewControllers();
    const qsizetype n = stack.size();
    if (n >= 3 && dynamic_cast<NewsDetailViewController*>(stack[n - 2]))
        navigation->popToViewController(stack[n - 3], true);
    else
        navigation->popViewControllerAnimated(true);
}

void NewsAtlasViewController::didRightButtoPushed()
{
    if (!m_maskView)
        createMaskView();
    settingMoreBtnPopViewHiddenStatus();
}

void NewsAtlasViewController::tapGesture()
{
    settingMoreBtnPopViewHiddenStatus();
}

void NewsAtlasViewController::settingMoreBtnPopViewHiddenStatus()
{
    m_isExpanedMoreBtn = !m_isExpanedMoreBtn;
    if (m_maskView)
        m_maskView->setHidden(!m_isExpanedMoreBtn);
}

void NewsAtlasViewController::createMaskView()
{
    const qreal top = gNavigationHeaderHeight;
    m_maskView = new UIView(QRectF(0, top, gScreenWidth, gScreenHeight - top));
    m_maskView->setBackgroundColor(Qt::transparent);
    m_maskView->setHidden(true);
    QPointer<NewsAtlasViewController> guard(this);
    m_maskView->addGestureRecognizer(new UITapGestureRecognizer([guard](UIGestureRecognizer*) {
        if (guard)
            guard->tapGesture();
    }));
    view()->addSubview(m_maskView);

    m_bgImgView = new UIImageView(QRectF(gScreenWidth - 132, -8, 120, 68));
    m_bgImgView->setImage(UIImage::imageNamed(u"news_atlas_more_bg.png"_s).resizableImageWithCapInsets(UIEdgeInsets{10, 10, 10, 10}));
    m_bgImgView->setUserInteractionEnabled(true);
    m_maskView->addSubview(m_bgImgView);

    UIButton* share = createButtonWithFrame(QRectF(0, 8, 120, 30), u"news_atlas_share.png"_s, u"分享"_s);
    share->addAction(UIControlEvent::TouchUpInside, [guard](UIControl*, UIEvent*) {
        if (guard)
            guard->doShareAction();
    });
    UIButton* save = createButtonWithFrame(QRectF(0, 38, 120, 30), u"news_atla_save.png"_s, u"收藏"_s);
    save->addAction(UIControlEvent::TouchUpInside, [guard](UIControl*, UIEvent*) {
        if (guard)
            guard->doSaveAction();
    });
    auto* separator = new UIView(QRectF(5, 38, 110, 0.5));
    separator->setBackgroundColor(Qt::lightGray);
    m_bgImgView->addSubview(separator);
}

UIButton* NewsAtlasViewController::createButtonWithFrame(const QRectF& frame, const QString& image, const QString& title)
{
    UIButton* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    auto* icon = new UIImageView(QRectF(20, 4, 22, 22));
    icon->setImage(UIImage::imageNamed(image));
    button->addSubview(icon);
    auto* label = new UILabel(QRectF(60, 4, 40, 22));
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    label->setText(title);
    button->addSubview(label);
    m_bgImgView->addSubview(button);
    return button;
}

void NewsAtlasViewController::doShareAction()
{
    LOG_INFO("分享");
    settingMoreBtnPopViewHiddenStatus();
}

void NewsAtlasViewController::doSaveAction()
{
    LOG_INFO("收藏");
    settingMoreBtnPopViewHiddenStatus();
}
