#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/photo/PhotoBrowserPage.h"

#include "uikit/UIScrollView.h"

#include "uikit/UIApplication.h"

#include "platform/Clock.h"
#include "platform/Installable.h"
#include "platform/Timer.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class MultiPhotoViewController;
class PhotoRecord;
class UILabel;
class UITextView;
class UIToolbar;
class ZoomView;

using PhotoRecordPtr = std::shared_ptr<PhotoRecord>;

// An optional data source; when it answers, it takes precedence over the lists.
class MutiPhotoViewControllerDelegate {
public:
    virtual ~MutiPhotoViewControllerDelegate() = default;
    virtual std::optional<qint64> numberOfPhotosInPhotoBrowser(MultiPhotoViewController*) { return std::nullopt; }
    virtual std::optional<PhotoRecordPtr> photoAtIndex(MultiPhotoViewController*, qint64) { return std::nullopt; }
    virtual std::optional<PhotoRecordPtr> thumbPhotoAtIndex(MultiPhotoViewController*, qint64) { return std::nullopt; }
};

// What a host learns of the browser's actions. Each operation is optional: `answers...` says
// whether the host implements it.
class MultiPhotoViewControllerActionDelegate {
public:
    virtual ~MultiPhotoViewControllerActionDelegate() = default;
    // The host removes the photo from its own data at once.
    virtual bool answersRemovePhotoAtIndex() const { return false; }
    virtual void removePhotoAtIndex(qint64) {}
    // The host removes the photo (on a server, say) and calls `complete` on the main thread.
    virtual bool answersAsynRemovePhotoAtIndex() const { return false; }
    virtual void asynRemovePhotoAtIndex(qint64, std::function<void(bool success)> complete) { complete(false); }
    virtual bool answersRequireForImageData() const { return false; }
    virtual void requireForImageData(qint64) {}
    // The back button; when answered the host closes the browser.
    virtual bool answersDidQuitButtomPushed() const { return false; }
    virtual void didQuitButtomPushed() {}
    virtual void didRightButtoPushed() {}
};

// Where the browser's save puts a photo: the device's saved-photos album (by default the
// folder photo library's camera roll). The completion runs on the main thread with whether
// the photo was saved.
class SavedPhotosAlbumWriter : public platform::Installable<SavedPhotosAlbumWriter> {
public:
    virtual ~SavedPhotosAlbumWriter() = default;
    virtual void writeImage(const UIImage& image, std::function<void(bool saved)> completion);
};

// The full-screen photo browser: a horizontal pager of zoom pages over an ordered list of
// photo records (and optional thumbnails), in one of seven styles that choose its bars and
// buttons (save, delete, share, captions). At most three photos keep a decoded image: the one
// viewed and its neighbours. It may open by growing out of the tapped thumbnail and close by
// shrinking back into it (MultiPhotoViewController_Transition.cpp).
//
// A photo that fails to load is tried again at most kLoadAttempts times in all, with growing
// pauses (the thumbnail stays meanwhile), and once more each time its page is viewed again.
// Main thread only.
class MultiPhotoViewController : public ZqBaseViewController, public PhotoBrowserPage, private UIScrollViewDelegate {
public:
    static constexpr int kLoadAttempts = 3;
    static constexpr std::chrono::milliseconds kFirstRetryPause{500};
    static constexpr double kPageGap = 20;

    static MultiPhotoViewController* initWithImage(const QList<PhotoRecordPtr>& photos, const QList<PhotoRecordPtr>& thumbs,
                                                   qint64 style, const QString& viewTitle);
    static MultiPhotoViewController* initWithDelegate(MutiPhotoViewControllerDelegate* delegate, qint64 style,
                                                      const QString& viewTitle);
    ~MultiPhotoViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // Set by the host before pushing.
    qint64 photoIndex() const { return m_photoIndex; }
    void setPhotoIndex(qint64 index) { m_photoIndex = index; }
    void setActionDelegate(MultiPhotoViewControllerActionDelegate* delegate) { m_actionDelegate = delegate; }
    const QString& titleName() const { return m_titleName; }
    void setTitleName(const QString& name) { m_titleName = name; }
    void setTapExit(bool tapExit) { m_tapExit = tapExit; }
    bool forBiddenToolbar() const { return m_forBiddenToolbar; }
    void setForBiddenToolbar(bool forbidden) { m_forBiddenToolbar = forbidden; }
    // The thumbnail transition: one view per photo (or the one tapped), after setPhotoIndex.
    void addAnimationViewArray(const QList<UIView*>& views);
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    const QList<QRectF>& popViewFrameArray() const { return m_popViewFrameArray; }
    UIView* animationView() const { return m_animationView; }
    static QRectF relativeFrameForScreenWithView(const UIView* view);

    // PhotoBrowserPage.
    UIImage imageForPhoto(const PhotoRecordPtr& photo) override;
    bool tapExit() const override { return m_tapExit; }
    bool toolbarVisible() const override { return m_toolbarVisible; }
    qint64 style() const override { return m_style; }
    UIScrollView* pagingScrollView() const override { return m_pagingScrollView; }
    void hideToolBar() override;
    void longPressAction(bool fromButton) override;
    void performAfterDelay(DelayedAction action, std::chrono::milliseconds delay) override;
    void cancelPreviousPerformRequests() override;

    void onclose();
    void reloadData();
    void updateToolbar();
    qint64 numberOfPhotos() const;
    PhotoRecordPtr photoAtIndex(qint64 index);
    PhotoRecordPtr thumbPhotoAtIndex(qint64 index) const;

    void saveToAlbumAction();
    void removeAction();
    void removeImageClick();
    void shareAction();
    void leftHeaderButtonClick(UIButton* button) override;
    void rightHeaderButtonClick(UIButton* button) override;
    // The back arrow drawn on the browser's own bar.
    UIControl* backControl() const override { return m_backButton; }

    qint64 currentIndex() const { return m_currentIndex; }
    bool showDescr() const { return m_showDescr; }
    const QString& pageTitle() const { return m_pageTitle; }
    const QList<PhotoRecordPtr>& photoArray() const { return m_photoArray; }
    // The slot of each photo: the record in use, or null.
    const QList<PhotoRecordPtr>& visiblePhotos() const { return m_visiblePhotos; }
    const QSet<ZoomView*>& visiblePages() const { return m_visiblePages; }
    ZoomView* pageDisplayingPhoto(const PhotoRecord* photo) const;
    UIToolbar* bottomToolbar() const { return m_bottomToolbar; }
    UIView* capView() const { return m_capView; }
    UITextView* captionTextView() const { return m_captionText; }
    UILabel* signature() const { return m_signature; }
    UIView* bottomView() const { return m_bottomView; }

    // Use the two initialisers; public for create().
    MultiPhotoViewController(qint64 style, const QString& viewTitle);

private:

    void buildToolbar();
    void buildHeader();
    void buildCaptionArea();
    QRectF frameForPageAtIndex(qint64 index) const;
    QSizeF contentSizeForPagingScrollView() const;
    void tilePages();
    void configurePage(ZoomView* page, qint64 index);
    void recyclePage(ZoomView* page);
    void didStartViewingPageAtIndex(qint64 index);
    void loadAdjacentPhotosIfNecessary(const PhotoRecordPtr& photo);
    void observe(const PhotoRecordPtr& record);
    void handlePhotoLoadingDidEnd(PhotoRecord* record);
    void handlePhotoLoadingDidFail(PhotoRecord* record);
    void retryLoad(const std::weak_ptr<PhotoRecord>& record);
    void removeImage(const PhotoRecordPtr& removed);
    void showPhotoPopAnimation(UIView* thumbnail);
    void showPhotoDismissAnimation(const QRectF& target);
    void setBarsAlpha(double alpha, bool includeHeader);

    // UIScrollViewDelegate of the pager.
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewWillBeginDecelerating(UIScrollView* scrollView) override;

    qint64 m_style = 0;
    bool m_tapExit = false;
    bool m_showDescr = false;
    bool m_forBiddenToolbar = false;
    QString m_pageTitle;
    QString m_titleName;
    QList<PhotoRecordPtr> m_photoArray;
    QList<PhotoRecordPtr> m_thumbPhotoArray;
    QList<PhotoRecordPtr> m_visiblePhotos;
    qint64 m_photoIndex = 0;
    qint64 m_currentIndex = 0;
    UIScrollView* m_pagingScrollView = nullptr; // subview
    UIControl* m_backButton = nullptr;            // subview of the header
    QSet<ZoomView*> m_visiblePages;               // subviews of the pager
    QList<ZoomView*> m_recyclePages;              // owned, out of the tree; at most 2
    UIToolbar* m_bottomToolbar = nullptr;         // a subview; owned here when the style has none
    bool m_toolbarVisible = false;
    UIView* m_capView = nullptr;                  // subview (caption mode)
    UITextView* m_captionText = nullptr;          // subview of m_capView
    UILabel* m_signature = nullptr;               // subview of m_capView
    UIView* m_bottomView = nullptr;               // subview (style 2)
    UIStatusBarStyle m_statusBarStyle{};
    MutiPhotoViewControllerDelegate* m_delegate = nullptr;              // not owned
    MultiPhotoViewControllerActionDelegate* m_actionDelegate = nullptr; // not owned
    UIView* m_animationView = nullptr; // not owned; the caller's thumbnail, read while opening
    QList<QRectF> m_popViewFrameArray;
    double m_animationDuration = 0;
    std::vector<platform::Clock::TimerId> m_delayedActions;
    QHash<const PhotoRecord*, std::weak_ptr<PhotoRecord>> m_observed;
    // Failed loads per record and their pending retries.
    QHash<const PhotoRecord*, int> m_failedLoads;
    std::vector<platform::Clock::TimerId> m_retries;
};
