#include "ui_framework/photo/MultiPhotoViewController.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/photo/ZoomView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"
#include "uikit/UIToolbar.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kBarHeight = 44;
constexpr double kCaptionHeight = 80;
constexpr auto kBarsHideDelay = 1500ms;

} // namespace

void SavedPhotosAlbumWriter::writeImage(const UIImage& image, std::function<void(bool)> completion)
{
    // The folder photo library's camera roll.
    ZqAssetsLibrary(1).writeImageToSavedPhotosAlbum(
        image, [completion = std::move(completion)](const std::optional<ZqAsset>& asset, const platform::Error& error) {
            completion(asset.has_value() && error.code == 0);
        });
}

MultiPhotoViewController::MultiPhotoViewController(qint64 style, const QString& viewTitle)
    : m_style(style), m_tapExit(style == 0), m_showDescr(style == 2), m_pageTitle(viewTitle)
{
}

MultiPhotoViewController* MultiPhotoViewController::initWithImage(const QList<PhotoRecordPtr>& photos,
                                                                  const QList<PhotoRecordPtr>& thumbs, qint64 style,
                                                                  const QString& viewTitle)
{
    auto* browser = ZqBaseViewController::create<MultiPhotoViewController>(style, viewTitle);
    browser->m_photoArray = photos;
    browser->m_thumbPhotoArray = thumbs;
    return browser;
}

MultiPhotoViewController* MultiPhotoViewController::initWithDelegate(MutiPhotoViewControllerDelegate* delegate,
                                                                     qint64 style, const QString& viewTitle)
{
    auto* browser = ZqBaseViewController::create<MultiPhotoViewController>(style, viewTitle);
    browser->m_delegate = delegate;
    return browser;
}

MultiPhotoViewController::~MultiPhotoViewController()
{
    cancelPreviousPerformRequests();
    for (auto id : m_retries)
        platform::Clock::shared().cancel(id);
    qDeleteAll(m_recyclePages);
    if (m_bottomToolbar && !m_bottomToolbar->superview())
        delete m_bottomToolbar;
    if (m_pagingScrollView)
        m_pagingScrollView->setDelegate(nullptr);
}

void MultiPhotoViewController::viewDidLoad()
{
    UIView* root = view();
    root->setClipsToBounds(true);
    m_statusBarStyle = UIApplication::sharedApplication()->statusBarStyle();
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);

    const QRectF bounds = root->bounds();
    m_pagingScrollView = new UIScrollView(bounds.adjusted(-kPageGap / 2, 0, kPageGap / 2, 0).toAlignedRect());
    m_pagingScrollView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_pagingScrollView->setPagingEnabled(true);
    m_pagingScrollView->setDelegate(this);
    m_pagingScrollView->setShowsHorizontalScrollIndicator(false);
    m_pagingScrollView->setShowsVerticalScrollIndicator(false);
    m_pagingScrollView->setBackgroundColor(Qt::black);
    m_pagingScrollView->setContentSize(contentSizeForPagingScrollView());
    root->addSubview(m_pagingScrollView);

    buildToolbar();
    buildHeader();
    if (m_showDescr)
        buildCaptionArea();
    if (m_style == 2) {
        m_bottomView = new UIView(QRectF(0, bounds.height() - kBarHeight, bounds.width(), kBarHeight));
        m_bottomView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleTopMargin);
        root->addSubview(m_bottomView);
    }

    setHidesBottomBarWhenPushed(true);
    m_currentIndex = 0;
    updateToolbar();
    reloadData();
    ZqBaseViewController::viewDidLoad();

    UIView* header = navigationHeader()->headerView();
    if (m_forBiddenToolbar) {
        m_bottomToolbar->setHidden(true);
        header->setHidden(true);
        if (m_capView)
            m_capView->setHidden(true);
        m_toolbarVisible = false;
        UIApplication::sharedApplication()->setStatusBarHidden(true);
    }
    if (m_tapExit) {
        m_bottomToolbar->setHidden(true);
        header->setHidden(true);
        UIApplication::sharedApplication()->setStatusBarHidden(true);
        m_toolbarVisible = false;
    } else if (m_style != 2) {
        performAfterDelay(DelayedAction::ToggleBars, kBarsHideDelay);
    }

    if (m_photoIndex >= 0) {
        const double width = m_pagingScrollView->bounds().width();
        m_pagingScrollView->scrollRectToVisible(
            QRectF(width * double(m_photoIndex) + kPageGap, 0, width - kPageGap, m_pagingScrollView->bounds().height()), false);
        tilePages();
        if (m_animationView)
            showPhotoPopAnimation(m_animationView);
    }
}

void MultiPhotoViewController::buildToolbar()
{
    const QRectF bounds = view()->bounds();
    m_bottomToolbar = new UIToolbar(QRectF(0, bounds.height() - kBarHeight, bounds.width(), kBarHeight));
    m_bottomToolbar->setBarStyle(UIBarStyle::Black);
    m_bottomToolbar->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleTopMargin);
    // Styles 0 and 2 keep the toolbar out of the view (the screen deletes it).
    if (m_style != 0 && m_style != 2)
        view()->addSubview(m_bottomToolbar);

    QList<UIBarButtonItemPtr> items;
    const QPointer<MultiPhotoViewController> self(this);
    const auto deleteItem = [&] {
        return std::make_shared<UIBarButtonItem>(ui_framework::detail::skinImageNamed(QStringLiteral("photo_delete.png")),
                                                 UIBarButtonItemStyle::Plain, [self](UIBarButtonItem*) {
                                                     if (self)
                                                         self->removeAction();
                                                 });
    };
    const auto saveItem = [&] {
        return std::make_shared<UIBarButtonItem>(ui_framework::detail::skinImageNamed(QStringLiteral("photo_save.png")),
                                                 UIBarButtonItemStyle::Plain, [self](UIBarButtonItem*) {
                                                     if (self)
                                                         self->saveToAlbumAction();
                                                 });
    };
    if (!m_tapExit && !m_showDescr && m_style != 4 && m_style != 5)
        items << deleteItem();
    if (m_style == 0 || m_style == 1 || m_style == 4)
        items << saveItem();
    if (m_style == 5 || m_style == 6) {
        items << saveItem();
        items << std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::Action, [self](UIBarButtonItem*) {
            if (self)
                self->shareAction();
        });
    }
    if (!m_showDescr)
        m_bottomToolbar->setItems(items);
    m_toolbarVisible = true;
}

void MultiPhotoViewController::buildHeader()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    UIView* headerView = header->headerView();
    auto* back = new UIButton(UIButtonType::Custom, QRectF(9, gNavigationHeaderHeight - 35, 30, 30));
    back->setBackgroundImage(ui_framework::detail::skinImageNamed(QStringLiteral("image_back.png")), UIControlStateFlag::Normal);
    const QPointer<MultiPhotoViewController> self(this);
    back->addTarget(back, UIControlEvent::TouchUpInside, [self, back](UIControl*, UIEvent*) {
        if (self)
            self->leftHeaderButtonClick(back);
    });
    headerView->addSubview(back);
    m_backButton = back;
    header->setupHeaderBackGroundWithImage(UIImage());
    headerView->setBackgroundColor(Qt::transparent);
    UIButton* right = header->setupRightButtonNormalStateImage(
        ui_framework::detail::skinImageNamed(QStringLiteral("news_atlas_more_nomal.png")),
        ui_framework::detail::skinImageNamed(QStringLiteral("news_atlas_more_pressed.png")));
    if (right)
        right->setHidden(true);
}

void MultiPhotoViewController::buildCaptionArea()
{
    const QRectF bounds = view()->bounds();
    m_capView = new UIView(QRectF(0, bounds.height() - kBarHeight - kCaptionHeight, bounds.width(), kCaptionHeight));
    m_captionText = new UITextView(QRectF(0, 0, bounds.width(), 60));
    m_captionText->setEditable(false);
    m_captionText->setBackgroundColor(Qt::transparent);
    m_captionText->setFont(UIFont::systemFontOfSize(12));
    m_captionText->setTextColor(Qt::white);
    m_capView->addSubview(m_captionText);
    m_signature = new UILabel(QRectF(10, 60, bounds.width() - 20, 20));
    m_signature->setBackgroundColor(Qt::transparent);
    m_signature->setFont(UIFont::systemFontOfSize(11));
    m_signature->setTextAlignment(NSTextAlignment::Right);
    m_signature->setTextColor(QColor(QStringLiteral("#a3a3a3")));
    m_signature->setText(m_pageTitle);
    m_capView->addSubview(m_signature);
    view()->addSubview(m_capView);
}

// MARK: records

qint64 MultiPhotoViewController::numberOfPhotos() const
{
    if (m_delegate)
        if (const auto count = m_delegate->numberOfPhotosInPhotoBrowser(const_cast<MultiPhotoViewController*>(this)))
            return *count;
    return m_photoArray.size();
}

PhotoRecordPtr MultiPhotoViewController::photoAtIndex(qint64 index)
{
    if (index < 0)
        return nullptr;
    const auto lookUp = [&]() -> PhotoRecordPtr {
        if (m_delegate)
            if (const auto record = m_delegate->photoAtIndex(this, index))
                return *record;
        return m_photoArray.value(index);
    };
    if (m_visiblePhotos.isEmpty())
        return lookUp();
    if (index >= m_visiblePhotos.size())
        return nullptr;
    if (!m_visiblePhotos[index]) {
        m_visiblePhotos[index] = lookUp();
        observe(m_visiblePhotos[index]);
    }
    return m_visiblePhotos[index];
}

PhotoRecordPtr MultiPhotoViewController::thumbPhotoAtIndex(qint64 index) const
{
    if (m_delegate)
        if (const auto record = m_delegate->thumbPhotoAtIndex(const_cast<MultiPhotoViewController*>(this), index))
            return *record;
    return index >= 0 ? m_thumbPhotoArray.value(index) : nullptr;
}

UIImage MultiPhotoViewController::imageForPhoto(const PhotoRecordPtr& photo)
{
    if (!photo)
        return {};
    if (!photo->underlyingImage().isNull())
        return photo->underlyingImage();
    observe(photo);
    photo->loadUnderlyingImageAndNotify();
    return {};
}

void MultiPhotoViewController::observe(const PhotoRecordPtr& record)
{
    if (!record)
        return;
    // A record is observed once however often it is looked up (a dead record's address may
    // come back for a new one, hence the weak check).
    const auto known = m_observed.constFind(record.get());
    if (known != m_observed.cend() && known->lock() == record)
        return;
    m_observed.insert(record.get(), record);
    QObject::connect(record.get(), &PhotoRecord::loadingDidEnd, view(), [this](PhotoRecord* r) { handlePhotoLoadingDidEnd(r); });
    QObject::connect(record.get(), &PhotoRecord::loadingDidFail, view(),
                     [this](PhotoRecord* r, const platform::Error&) { handlePhotoLoadingDidFail(r); });
}

// MARK: pages

void MultiPhotoViewController::reloadData()
{
    const qint64 count = numberOfPhotos();
    const PhotoRecordPtr current = m_visiblePhotos.value(m_currentIndex);
    for (const PhotoRecordPtr& record : std::as_const(m_photoArray))
        if (record && record != current)
            record->unloadUnderlyingImage();
    m_visiblePhotos = QList<PhotoRecordPtr>(count);
    m_currentIndex = count > 0 ? std::min(m_currentIndex, count - 1) : 0;
    if (isViewLoaded()) {
        for (ZoomView* page : std::as_const(m_visiblePages))
            recyclePage(page);
        m_visiblePages.clear();
        m_pagingScrollView->setContentSize(contentSizeForPagingScrollView());
        view()->setNeedsLayout();
    }
    tilePages();
    didStartViewingPageAtIndex(m_currentIndex);
}

QRectF MultiPhotoViewController::frameForPageAtIndex(qint64 index) const
{
    const QRectF pager = m_pagingScrollView->bounds();
    return QRectF(double(index) * pager.width() + kPageGap / 2, 0, pager.width() - kPageGap, pager.height()).toAlignedRect();
}

QSizeF MultiPhotoViewController::contentSizeForPagingScrollView() const
{
    const QRectF pager = m_pagingScrollView->bounds();
    return {pager.width() * double(numberOfPhotos()), pager.height()};
}

void MultiPhotoViewController::tilePages()
{
    if (!m_pagingScrollView)
        return;
    const qint64 count = numberOfPhotos();
    const QRectF visible = m_pagingScrollView->bounds();
    const float width = float(visible.width());
    qint64 first = qint64(std::floor(float(visible.left() + kPageGap) / width));
    qint64 last = qint64(std::floor(float(visible.right() - kPageGap - 1) / width));
    first = std::clamp<qint64>(first, 0, std::max<qint64>(count - 1, 0));
    last = std::clamp<qint64>(last, 0, std::max<qint64>(count - 1, 0));

    for (ZoomView* page : QSet<ZoomView*>(m_visiblePages)) {
        if (page->index() < first || page->index() > last) {
            m_visiblePages.remove(page);
            recyclePage(page);
        }
    }
    while (m_recyclePages.size() > 2)
        delete m_recyclePages.takeLast();
    if (count == 0)
        return;
    for (qint64 index = first; index <= last; ++index) {
        const bool shown = std::any_of(m_visiblePages.cbegin(), m_visiblePages.cend(),
                                       [index](ZoomView* page) { return page->index() == index; });
        if (shown)
            continue;
        ZoomView* page = m_recyclePages.isEmpty() ? new ZoomView(this) : m_recyclePages.takeFirst();
        m_visiblePages.insert(page);
        m_pagingScrollView->addSubview(page);
        configurePage(page, index);
    }
}

void MultiPhotoViewController::recyclePage(ZoomView* page)
{
    page->prepareForReuse();
    page->removeFromSuperview();
    m_recyclePages << page;
}

void MultiPhotoViewController::configurePage(ZoomView* page, qint64 index)
{
    page->setFrame(frameForPageAtIndex(index));
    page->setIndex(index);
    page->setPhoto(photoAtIndex(index));
    page->setThumbPhoto(thumbPhotoAtIndex(index));
    if (!m_showDescr)
        return;
    const auto hasNoSource = [](const PhotoRecordPtr& record) {
        return record && record->image().isNull() && record->photoURL().isEmpty();
    };
    if (index + 2 < numberOfPhotos()) {
        const PhotoRecordPtr ahead = photoAtIndex(index + 2);
        if (hasNoSource(ahead)) {
            if (m_actionDelegate && m_actionDelegate->answersRequireForImageData())
                m_actionDelegate->requireForImageData(index + 2);
            ahead->loadUnderlyingImageAndNotify();
        }
    }
    if (const PhotoRecordPtr own = photoAtIndex(index); hasNoSource(own))
        own->loadUnderlyingImageAndNotify();
}

ZoomView* MultiPhotoViewController::pageDisplayingPhoto(const PhotoRecord* photo) const
{
    for (ZoomView* page : m_visiblePages)
        if (page->photo().get() == photo || page->thumbPhoto().get() == photo)
            return page;
    return nullptr;
}

void MultiPhotoViewController::didStartViewingPageAtIndex(qint64 index)
{
    for (qint64 slot = 0; slot < m_visiblePhotos.size(); ++slot) {
        if ((slot <= index - 2 || slot >= index + 2) && m_visiblePhotos[slot]) {
            m_visiblePhotos[slot]->unloadUnderlyingImage();
            m_visiblePhotos[slot].reset();
        }
    }
    const PhotoRecordPtr current = photoAtIndex(index);
    if (!current)
        return;
    // Viewed again: a photo that gave up loading gets a fresh set of attempts.
    if (m_failedLoads.value(current.get()) >= kLoadAttempts) {
        m_failedLoads.remove(current.get());
        current->setLoaderOptions(ImageLoaderOption::RetryFailed);
        current->loadUnderlyingImageAndNotify();
    }
    if (!current->underlyingImage().isNull())
        loadAdjacentPhotosIfNecessary(current);
}

void MultiPhotoViewController::loadAdjacentPhotosIfNecessary(const PhotoRecordPtr& photo)
{
    ZoomView* page = pageDisplayingPhoto(photo.get());
    if (!page || page->photo() != photo || page->index() != m_currentIndex)
        return;
    const qint64 index = page->index();
    for (qint64 neighbour : {index - 1, index + 1}) {
        if (neighbour < 0 || neighbour >= numberOfPhotos())
            continue;
        if (const PhotoRecordPtr record = photoAtIndex(neighbour); record && record->underlyingImage().isNull()) {
            observe(record);
            record->loadUnderlyingImageAndNotify();
        }
    }
}

void MultiPhotoViewController::handlePhotoLoadingDidEnd(PhotoRecord* record)
{
    m_failedLoads.remove(record);
    ZoomView* page = pageDisplayingPhoto(record);
    if (!page || record->underlyingImage().isNull())
        return;
    const PhotoRecordPtr photo = page->photo();
    if (photo && !photo->underlyingImage().isNull()) {
        page->displayImage();
        if (page->index() == m_currentIndex)
            loadAdjacentPhotosIfNecessary(photo);
    } else if (const PhotoRecordPtr thumb = page->thumbPhoto(); thumb && !thumb->underlyingImage().isNull()) {
        page->displayThumbImage();
    }
}

void MultiPhotoViewController::handlePhotoLoadingDidFail(PhotoRecord* record)
{
    // A bounded number of attempts with growing pauses, so a photo that is gone (404) does
    // not load forever; the loader is told to try a failed URL again.
    const int failures = ++m_failedLoads[record];
    if (failures >= kLoadAttempts)
        return;
    std::weak_ptr<PhotoRecord> weak;
    for (const PhotoRecordPtr& slot : std::as_const(m_visiblePhotos))
        if (slot.get() == record)
            weak = slot;
    if (weak.expired())
        return; // no longer in a slot: it loads again when its page is viewed
    const auto pause = kFirstRetryPause * (1 << (failures - 1));
    const QPointer<UIView> guard(view());
    m_retries.push_back(platform::Clock::shared().schedule(platform::DispatchQueue::main(), pause, [this, guard, weak] {
        if (guard)
            retryLoad(weak);
    }));
}

void MultiPhotoViewController::retryLoad(const std::weak_ptr<PhotoRecord>& weak)
{
    if (const PhotoRecordPtr record = weak.lock()) {
        record->setLoaderOptions(ImageLoaderOption::RetryFailed);
        record->loadUnderlyingImageAndNotify();
    }
}

// MARK: pager events

void MultiPhotoViewController::scrollViewDidScroll(UIScrollView*)
{
    const QPointer<UIView> guard(view());
    platform::DispatchQueue::main()->async([this, guard] {
        if (guard)
            tilePages();
    });
    const QRectF visible = m_pagingScrollView->bounds();
    const qint64 count = numberOfPhotos();
    qint64 index = qint64(std::floor(float(visible.center().x()) / float(visible.width())));
    index = std::clamp<qint64>(index, 0, std::max<qint64>(count - 1, 0));
    if (index != m_currentIndex) {
        m_currentIndex = index;
        updateToolbar();
        didStartViewingPageAtIndex(index);
    }
}

void MultiPhotoViewController::scrollViewWillBeginDragging(UIScrollView*)
{
    m_pagingScrollView->setPagingEnabled(true);
}

void MultiPhotoViewController::scrollViewWillBeginDecelerating(UIScrollView*)
{
    for (ZoomView* page : std::as_const(m_visiblePages)) {
        if (page->index() == m_currentIndex && page->ScaleFactor() != 1) {
            const double width = m_pagingScrollView->bounds().width();
            m_pagingScrollView->setContentOffset(m_pagingScrollView->contentOffset(), false);
            m_pagingScrollView->scrollRectToVisible(QRectF(width * double(m_currentIndex) + kPageGap, 0, width - kPageGap,
                                                           m_pagingScrollView->bounds().height()),
                                                    true);
        }
    }
}
