#include "news/controller/NewsDetailViewController.h"

#include "news/NewsInterface.h"
#include "news/controller/NewsArticleTemplate.h"
#include "news/controller/NewsDecorator.h"
#include "news/controller/NewsScriptCalls.h"
#include "news/service/NewsService.h"
#include "news/view/NewsDetailBottomToolView.h"

#include "shell/browser/ZqWebViewContentDecorator.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "forum_sdk/model/ForumNewsModels.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/event/UiNotification.h"

#include "user/core/CurUserInfo.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewCell.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>

#include <any>

using namespace Qt::StringLiterals;

namespace {

constexpr double kArticleFailureSeconds = 1;
constexpr qreal kButtonExtraWidth = 22;
constexpr qreal kPraiseIconSize = 16;
const QString kWebCellIdentifier = u"WebCell"_s;
constexpr int kArticleSection = 0;
constexpr int kPraiseSection = 1;
constexpr int kCommentSection = 2;

void showArticleFailure(const QString& message)
{
    ProgressHUDEx::instance().showDetailMsg(message, kArticleFailureSeconds);
}

// A count shown on a bar button: the number above 0, no title at 0; a negative count leaves
// the title as it was. The button's width follows its title.
void showCount(UIButton* button, qint64 count)
{
    if (!button)
        return;
    if (count > 0)
        button->setTitle(QString::number(count), UIControlStateFlag::Normal);
    else if (count == 0)
        button->setTitle(QString(), UIControlStateFlag::Normal);
    QRectF frame = button->frame();
    frame.setWidth(button->sizeThatFits(frame.size()).width() + kButtonExtraWidth);
    button->setFrame(frame);
}

QString parametersText(const QVariant& parameters)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(parameters).toJson(QJsonDocument::Compact));
}

qint64 loweredCount(qint64 count)
{
    return count > 0 ? count - 1 : 0;
}

} // namespace

NewsDetailViewController* NewsDetailViewController::initWithNewsInfo(const NewsInfoPtr& newsInfo)
{
    return ZqBaseViewController::create<NewsDetailViewController>(newsInfo);
}

NewsDetailViewController::~NewsDetailViewController()
{
    m_reloadToken.reset();
    if (UITableView* table = contentTableView()) {
        table->setDelegate(nullptr);
        table->setDataSource(nullptr);
    }
}

void NewsDetailViewController::setNextNewsInfoWithArray(const NewsInfoArrayPtr& list, qint64 index)
{
    m_newsArray = list;
    m_indexNumber = index;
}

QString NewsDetailViewController::getCurrentNewsId() const
{
    return m_newsInfo ? m_newsInfo->newsId : QString();
}

void NewsDetailViewController::initData()
{
    ZqBaseTableViewController::initData();
    NewsCacheManager& cache = NewsCacheManager::instance();
    m_praiseCache = cache.newsPraiseArray();
    m_commentCache = cache.newsCommentArray();
    m_contentArray = QVariantList{QVariant::fromValue(m_praiseCache), QVariant::fromValue(m_commentCache)};
    m_newsService = ZqBaseService::create<NewsService>();
}

void NewsDetailViewController::initContentView()
{
    ZqBaseTableViewController::initContentView();
    createWebView();
    createBottomToolView();
    createTableView();
}

void NewsDetailViewController::initNavigationHeader()
{
    ZqBaseTableViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(u"新闻详情"_s);
}

void NewsDetailViewController::viewDidLoad()
{
    ZqBaseTableViewController::viewDidLoad();
    loadInitData();
    QPointer<NewsDetailViewController> guard(this);
    m_reloadToken = platform::NotificationCenter::defaultCenter().addObserver(
        NewsService::kReloadNewsNotification, [guard](const platform::Notification& note) {
            if (guard)
                guard->handleReloadNotification(note);
        });
}

void NewsDetailViewController::createWebView()
{
    m_newsWebViewController.reset(ZqWebViewControllerFactory::sharedFactory().webViewOnlyControllerWithURL(QUrl()));
    auto* content = dynamic_cast<ZqWebViewContentDecorator*>(m_newsWebViewController->decoratorController());
    if (!content)
        return;
    QPointer<NewsDetailViewController> guard(this);
    content->setWebviewLoadRequestCompletion([guard] {
        if (guard)
            guard->webViewDidLoad();
    });
    content->setJavascript2NativeHandler([guard](const QString& name, qint64 actionType, const QVariant& parameters, qint64 type) {
        if (guard)
            guard->handleJavascriptCall(name, actionType, parameters, type);
    });
}

void NewsDetailViewController::createBottomToolView()
{
    const QRectF bounds = view()->bounds();
    m_toolView = new NewsDetailBottomToolView(QRectF(0, bounds.height() - kBottomBarHeight, bounds.width(), kBottomBarHeight));
    m_toolView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleTopMargin);
    QPointer<NewsDetailViewController> guard(this);
    m_toolView->praiseButton()->addAction(UIControlEvent::TouchUpInside, [guard](UIControl*, UIEvent*) {
        if (guard)
            guard->onClickPraiseButton();
    });
    m_toolView->commentButton()->addAction(UIControlEvent::TouchUpInside, [guard](UIControl*, UIEvent*) {
        if (guard)
            guard->onClickCommentButton();
    });
    view()->addSubview(m_toolView);
}

void NewsDetailViewController::createTableView()
{
    UITableView* table = contentTableView();
    const QRectF bounds = view()->bounds();
    table->setFrame(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight - kBottomBarHeight));
    table->setBackgroundColor(QColor::fromString(u"#f0f0f0"_s));
    // The article's row: made once, holding the browser's view for the page's whole life.
    m_webCell = new UITableViewCell(UITableViewCellStyle::Default, kWebCellIdentifier);
    // Qt's parenthood alone, with no superview, until the table first shows the row and adopts
    // it: a page left before it was measured still frees the row and its browser.
    m_webCell->QWidget::setParent(view());
    m_webCell->setBackgroundColor(Qt::transparent);
    m_webCell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    // The web view is sized to the article only once it is measured: nothing of it shows
    // outside the row meanwhile.
    m_webCell->setClipsToBounds(true);
    UIView* browser = m_newsWebViewController->view();
    browser->setFrame(QRectF(0, 0, bounds.width(), 1));
    m_webCell->contentView()->addSubview(browser);
}

void NewsDetailViewController::loadInitData()
{
    contentTableView()->setHidden(true);
    m_toolView->setHidden(true);
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    loadNewsPraiseAndCommentInfo();
    loadNewsDetails();
}

void NewsDetailViewController::loadNewsDetails()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    QPointer<NewsDetailViewController> guard(this);
    m_newsService->getNormalNewsDetailWithNewsID(
        getCurrentNewsId(),
        [guard](const std::shared_ptr<NewsDetailInfo>& detail) {
            if (guard && detail)
                guard->loadNewsHtmlWithInfo(detail->title, detail->content, detail->time, detail->source);
        },
        [guard](const QString& message) {
            if (guard && !message.isEmpty())
                ProgressHUDEx::instance().showMsg(message, kArticleFailureSeconds);
        });
}

void NewsDetailViewController::loadNewsHtmlWithInfo(const QString& title, const QString& body, quint64 timeMs,
                                                     const QString& source)
{
    const QString page = NewsArticleTemplate::templateText();
    if (page.isEmpty()) {
        LOG_ERROR("the article template is missing");
        return;
    }
    m_newsWebViewController->loadHTMLString(
        NewsArticleTemplate::fill(page, title, body, timeMs, source, QTimeZone::systemTimeZone()), QUrl());
}

void NewsDetailViewController::webViewDidLoad()
{
    ZqWebView* webView = m_newsWebViewController->webView();
    if (!webView)
        return;
    QPointer<NewsDetailViewController> guard(this);
    webView->evaluateJavaScript(u"document.body.scrollHeight;"_s, [guard](const QVariant& value) {
        if (guard)
            guard->showMeasuredArticle(value.toDouble());
    });
}

void NewsDetailViewController::showMeasuredArticle(double height)
{
    m_webViewHeight = height;
    LOG_INFO("news load finished = %f", height);
    setTitle(m_newsWebViewController->currentWebpageTitle());
    ZqWebView* webView = m_newsWebViewController->webView();
    UIView* browser = m_newsWebViewController->view();
    browser->setFrame(QRectF(0, 0, browser->frame().width(), height));
    if (webView) {
        QRectF frame = webView->frame();
        frame.setHeight(height);
        webView->setFrame(frame);
    }
    contentTableView()->reloadData();
    contentTableView()->setHidden(false);
    m_toolView->setHidden(false);
    if (!m_newsArray || m_newsArray->count() < 2 || !webView)
        return;
    // One bar per article: a linked article loads into the same web view as the one before it.
    if (m_nextNewView)
        delete m_nextNewView.data();
    m_nextNewView = ZqBaseView::create<NewsDetailNextNewView>(
        QRectF(0, height - NewsDetailNextNewView::kHeight, gScreenWidth, NewsDetailNextNewView::kHeight));
    m_nextNewView->delegate = this;
    m_nextNewView->setNewsTitleWithArray(m_newsArray->getAllObjects(), m_indexNumber);
    webView->addSubview(m_nextNewView);
}

void NewsDetailViewController::loadNewsPraiseAndCommentInfo()
{
    m_praiseCount = m_newsInfo->praises;
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    m_commentCount = m_newsInfo->replys;
    m_isPraised = m_newsInfo->isPraises;
    updateCommentButton();
    QPointer<NewsDetailViewController> guard(this);
    const QString newsId = getCurrentNewsId();
    m_newsService->getNewsPraiseAndCommentInfoByID(
        newsId, kCommentPageSize, ForumNewsTypeNews, true,
        [guard, newsId](const std::shared_ptr<CommentReplyPraise>& record) {
            if (!guard)
                return;
            guard->contentTableView()->reloadData();
            const quint64 total = record && record->praiseList ? record->praiseList->total : 0;
            guard->m_newsService->getNewsPraiseListByID(
                newsId, total, ForumNewsTypeNews,
                [guard] {
                    if (!guard)
                        return;
                    guard->reloadPraiseArray();
                    guard->m_praiseCount = guard->m_praiseArray->count();
                    const quint64 me = CurUserInfo::instance().getCurUid();
                    if (!guard->m_praiseArray->getAllObjects().isEmpty()) {
                        const auto& praisers = guard->m_praiseArray->getAllObjects();
                        guard->m_isPraised = std::any_of(praisers.begin(), praisers.end(), [me](const auto& praise) {
                            return praise && praise->user && praise->user->uid == me;
                        });
                    }
                    guard->updatePraiseButton();
                },
                [guard](const QString& message) {
                    if (guard && !message.isEmpty())
                        showArticleFailure(message);
                });
        },
        [guard](const QString& message) {
            if (guard && !message.isEmpty())
                showArticleFailure(message);
        });
}

void NewsDetailViewController::reloadPraiseArray()
{
    m_praiseArray = std::make_shared<ZqMainThreadArray<std::shared_ptr<PraiseInfo>>>(m_praiseCache->getAllObjects());
}

qint64 NewsDetailViewController::forumNewsType() const
{
    return m_newsInfo->type == NewsInfo::TypeArticle ? ForumNewsTypeNews : ForumNewsTypeGallery;
}

void NewsDetailViewController::onClickPraiseButton()
{
    if (m_newsService->isNewsPariseOperationExecuting(getCurrentNewsId()))
        return;
    if (m_isPraised)
        cancelPraiseNews();
    else
        commitPraiseNews();
}

void NewsDetailViewController::showPraised(bool praised)
{
    m_isPraised = praised;
    m_praiseCount = praised ? m_praiseCount + 1 : loweredCount(m_praiseCount);
    updatePraiseButton();
}

void NewsDetailViewController::commitPraiseNews()
{
    sendPraise(true);
}

void NewsDetailViewController::cancelPraiseNews()
{
    sendPraise(false);
}

void NewsDetailViewController::sendPraise(bool praise)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    showPraised(praise);
    m_toolView->praiseButton()->setEnabled(false);
    QPointer<NewsDetailViewController> guard(this);
    const auto done = [guard] {
        if (!guard)
            return;
        guard->m_toolView->praiseButton()->setEnabled(true);
        guard->contentTableView()->reloadData();
        guard->m_newsService->getNewsPraiseListByID(
            guard->getCurrentNewsId(), quint64(guard->m_praiseCount), ForumNewsTypeNews,
            [guard] {
                if (guard)
                    guard->reloadPraiseArray();
            },
            [guard](const QString& message) {
                if (guard && !message.isEmpty())
                    showArticleFailure(message);
            });
    };
    const auto failed = [guard, praise](const QString& message) {
        if (!guard)
            return;
        guard->m_toolView->praiseButton()->setEnabled(true);
        if (!message.isEmpty())
            showArticleFailure(message);
        guard->showPraised(!praise);
    };
    if (praise)
        m_newsService->CommitNewsPraise(getCurrentNewsId(), forumNewsType(), done, failed);
    else
        m_newsService->CancelNewsPraise(getCurrentNewsId(), forumNewsType(), done, failed);
}

void NewsDetailViewController::updatePraiseButton()
{
    // Drawn from the main queue, with the state of the moment it runs.
    QPointer<NewsDetailViewController> guard(this);
    platform::DispatchQueue::main()->async([guard] {
        if (!guard || !guard->m_toolView)
            return;
        UIButton* button = guard->m_toolView->praiseButton();
        const bool praised = guard->m_isPraised;
        const UIImage icon = UIImage::imageNamed(praised ? u"news_praise_pressed.png"_s : u"news_praise_normal.png"_s);
        button->setImage(icon.scaledToSize(QSizeF(kPraiseIconSize, kPraiseIconSize)), UIControlStateFlag::Normal);
        button->setTitleColor(QColor::fromString(praised ? u"#bc7172"_s : u"#959595"_s), UIControlStateFlag::Normal);
        showCount(button, guard->m_praiseCount);
    });
}

void NewsDetailViewController::updateCommentButton()
{
    showCount(m_toolView ? m_toolView->commentButton() : nullptr, m_commentCount);
}

void NewsDetailViewController::onClickCommentButton()
{
    LOG_INFO("评论");
    const std::shared_ptr<NewsInterface> news = NewsInterface::newsInterface();
    UIViewController* page = news ? news->createNewsCommentViewController(getCurrentNewsId(), nullptr, nullptr,
                                                                          m_praiseCount, NewsInfo::TypeArticle)
                                  : nullptr;
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
}

void NewsDetailViewController::handleJavascriptCall(const QString& name, qint64 actionType, const QVariant& parameters,
                                                    qint64 type)
{
    const QVariantMap dictionary = parameters.toMap();
    if (name == NewsScriptCalls::kImagesOpen && actionType == ZqWebViewContentDecorator::kActionOpen) {
        LOG_INFO("打开多图浏览器\n%@\n%lld\n%@\n%lld", name, actionType, parametersText(parameters), type);
        jumpToPicturesViewControllerWithDictionary(dictionary);
    } else if (name == NewsScriptCalls::kArticleOpen && actionType == ZqWebViewContentDecorator::kActionExec) {
        LOG_INFO("打开图集浏览器\n%@\n%lld\n%@\n%lld", name, actionType, parametersText(parameters), type);
        jumpToNextNewsWithDictionary(dictionary);
    }
}

void NewsDetailViewController::jumpToPicturesViewControllerWithDictionary(const QVariantMap& parameters)
{
    const std::optional<NewsScriptCalls::ImagesOpen> call = NewsScriptCalls::imagesOpen(parameters);
    if (!call) {
        LOG_WARN("article picture call ignored: %@", parametersText(parameters));
        return;
    }
    QList<PhotoRecordPtr> photos;
    for (const NewsScriptCalls::Picture& picture : call->pictures) {
        PhotoRecordPtr photo = PhotoRecord::photoWithURL(QUrl(picture.url));
        if (picture.desc)
            photo->setCaption(*picture.desc);
        photos << photo;
    }
    MultiPhotoViewController* browser = MultiPhotoViewController::initWithImage(photos, {}, 2, QString());
    browser->setHidesBottomBarWhenPushed(true);
    browser->setPhotoIndex(call->photoIndex);
    if (navigationController())
        navigationController()->pushViewController(browser, true);
    else
        delete browser;
}

void NewsDetailViewController::jumpToNextNewsWithDictionary(const QVariantMap& parameters)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const std::optional<NewsScriptCalls::ArticleOpen> call = NewsScriptCalls::articleOpen(parameters);
    if (!call) {
        LOG_WARN("linked article call ignored: %@", parametersText(parameters));
        return;
    }
    if (call->cate == 1) {
        const std::shared_ptr<NewsInterface> news = NewsInterface::newsInterface();
        UIViewController* atlas = news ? news->createAtlasViewControllerWithNewsId(call->aid) : nullptr;
        if (atlas && navigationController())
            navigationController()->pushViewController(atlas, true);
        return;
    }
    if (call->cate != 0) {
        LOG_WARN("linked article of kind %lld ignored", call->cate);
        return;
    }
    // An article: its praise goes as ordinary news, as the page loads it.
    auto linked = std::make_shared<NewsInfo>();
    linked->title = call->title;
    linked->newsId = call->aid;
    linked->type = NewsInfo::TypeArticle;
    m_newsInfo = linked;
    loadInitData();
}

void NewsDetailViewController::onPreviousButtonClick()
{
    moveInList(-1);
}

void NewsDetailViewController::onNextButtonClick()
{
    moveInList(+1);
}

void NewsDetailViewController::moveInList(qint64 step)
{
    if (!CommonMethods::isNetworkAvaible(true) || !m_newsArray)
        return;
    m_newsInfo->replys = m_commentCount;
    m_newsInfo->praises = m_praiseCount;
    const QList<NewsInfoPtr>& items = m_newsArray->getAllObjects();
    const qint64 count = items.size();
    if (step < 0 && m_indexNumber <= 0)
        return;
    if (step > 0) {
        // The list's last item is held back while paging goes on: reaching it asks the list
        // screen for its next page.
        if (count >= 21 && count % 10 == 1 && m_indexNumber + 1 == count - 1)
            platform::NotificationCenter::defaultCenter().post(NewsDecorator::kLoadMoreNewsNotification,
                                                               std::any(UiNotification()));
        if (m_indexNumber + 1 >= count)
            return;
    }
    const qint64 target = m_indexNumber + step;
    if (target < 0 || target >= count || !items[target])
        return;
    const NewsInfoPtr next = items[target];
    if (!next->isRead)
        m_newsService->setNewsReadWithNewsId(next->newsId);
    if (next->type == NewsInfo::TypeArticle) {
        m_newsInfo = next;
        loadInitData();
        m_newsWebViewController->resetWebViewAndChangeWebViewHeight();
        m_indexNumber = target;
        if (m_nextNewView)
            m_nextNewView->setNewsTitleWithArray(items, m_indexNumber);
    } else if (next->type == NewsInfo::TypePictureSet) {
        const std::shared_ptr<NewsInterface> news = NewsInterface::newsInterface();
        UIViewController* atlas = news ? news->createAtlasViewControllerWithNewsId(next->newsId) : nullptr;
        if (atlas && navigationController())
            navigationController()->pushViewController(atlas, true);
    }
}

void NewsDetailViewController::handleReloadNotification(const platform::Notification& notification)
{
    NewsCacheManager& cache = NewsCacheManager::instance();
    m_praiseCache = cache.newsPraiseArray();
    m_commentCache = cache.newsCommentArray();
    m_contentArray = QVariantList{QVariant::fromValue(m_praiseCache), QVariant::fromValue(m_commentCache)};
    const qint64* kind = std::any_cast<qint64>(&notification.object);
    if (!kind)
        return;
    UITableView* table = contentTableView();
    switch (*kind) {
    case NewsService::ReloadNewsCommentPublished:
        ++m_commentCount;
        updateCommentButton();
        table->reloadSections({kCommentSection}, UITableViewRowAnimation::None);
        break;
    case NewsService::ReloadNewsCommentDeleted:
        m_commentCount = loweredCount(m_commentCount);
        updateCommentButton();
        table->reloadSections({kCommentSection}, UITableViewRowAnimation::None);
        break;
    case NewsService::ReloadNewsPraised:
    case NewsService::ReloadNewsPraiseWithdrawn:
        table->reloadSections({kPraiseSection}, UITableViewRowAnimation::None);
        break;
    default:
        break;
    }
}

void NewsDetailViewController::leftHeaderButtonClick(UIButton* button)
{
    NewsCacheManager& cache = NewsCacheManager::instance();
    cache.newsCommentArray()->removeAllObjects();
    cache.newsPraiseArray()->removeAllObjects();
    ZqBaseTableViewController::leftHeaderButtonClick(button);
}

int NewsDetailViewController::numberOfSectionsInTableView(UITableView* /*tableView*/)
{
    return 3;
}

int NewsDetailViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (section == kArticleSection)
        return 1;
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, m_contentArray)) : 0;
}

qreal NewsDetailViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == kArticleSection)
        return m_webViewHeight;
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, m_contentArray) : 0;
}

UITableViewCell* NewsDetailViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == kArticleSection) {
        // The one article cell: back from the table's pool after a reload or a scroll, so the
        // table never holds it twice.
        if (UITableViewCell* pooled = tableView->dequeueReusableCellWithIdentifier(kWebCellIdentifier))
            return pooled;
        if (m_webCell)
            return m_webCell;
    }
    if (!cellHandler())
        return ZqBaseTableViewController::cellForRowAtIndexPath(tableView, indexPath);
    return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, m_contentArray);
}

void NewsDetailViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (indexPath.section() != kArticleSection && cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, m_contentArray);
}
