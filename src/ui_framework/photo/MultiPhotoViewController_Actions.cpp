// The browser's bars, title and caption, closing, and its save, delete and share actions.
#include "ui_framework/photo/MultiPhotoViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/photo/PhotoRecord.h"
#include "ui_framework/photo/ZoomView.h"

#include "foundation/category/CommonMethods.h"
#include "shell/core/InterfaceFactory.h"
#include "weibo/core/WeiboShareEditor.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIApplication.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"
#include "uikit/UIToolbar.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QPointer>
#include <QTextBlockFormat>

namespace {

constexpr double kBarsFade = 0.25;
constexpr double kCaptionLineHeight = 15;

// One sheet's buttons answered by a block; lives until the sheet is dismissed.
class SheetHandler : public UIActionSheetDelegate {
public:
    explicit SheetHandler(std::function<void(int)> clicked) : m_clicked(std::move(clicked)) {}
    void clickedButtonAtIndex(UIActionSheet*, int index) override { m_clicked(index); }
    void didDismissWithButtonIndex(UIActionSheet* sheet, int) override
    {
        sheet->setDelegate(nullptr);
        delete this;
    }

private:
    std::function<void(int)> m_clicked;
};

void showSheet(UIView* in, const QString& title, const QString& cancel, const QStringList& others,
               std::function<void(int)> clicked)
{
    auto* sheet = new UIActionSheet(title, new SheetHandler(std::move(clicked)), cancel, {}, others);
    sheet->showInView(in);
}

} // namespace

void MultiPhotoViewController::performAfterDelay(DelayedAction action, std::chrono::milliseconds delay)
{
    const QPointer<UIView> guard(view());
    m_delayedActions.push_back(platform::Clock::shared().schedule(platform::DispatchQueue::main(), delay, [this, guard, action] {
        if (!guard)
            return;
        if (action == DelayedAction::Close)
            onclose();
        else
            hideToolBar();
    }));
}

void MultiPhotoViewController::cancelPreviousPerformRequests()
{
    for (auto id : m_delayedActions)
        platform::Clock::shared().cancel(id);
    m_delayedActions.clear();
}

void MultiPhotoViewController::updateToolbar()
{
    const qint64 count = numberOfPhotos();
    if (!m_showDescr) {
        ZqCommonNavigationHeader* header = navigationHeader();
        header->setupTitle(QStringLiteral("%1/%2").arg(m_currentIndex + 1).arg(count));
        if (UILabel* title = header->centerTitleLabel())
            title->setTextColor(Qt::white);
        return;
    }
    if (!m_captionText)
        return;
    const QColor orange(QStringLiteral("#f8b22c"));
    NSAttributedString text(QString::number(m_currentIndex + 1));
    text.addFont(UIFont::systemFontOfSize(24), {0, text.length()});
    text.addForegroundColor(orange, {0, text.length()});
    NSAttributedString total(QStringLiteral("/%1").arg(count));
    total.addFont(UIFont::systemFontOfSize(14), {0, total.length()});
    total.addForegroundColor(orange, {0, total.length()});
    text.append(total);
    // Looked up, not read from the slots: the first caption is made before any page is.
    const PhotoRecordPtr current = photoAtIndex(m_currentIndex);
    if (current && !current->caption().isEmpty()) {
        NSAttributedString caption(current->caption());
        caption.addFont(UIFont::systemFontOfSize(12), {0, caption.length()});
        caption.addForegroundColor(Qt::white, {0, caption.length()});
        text.append(caption);
    }
    // Every line 15 points high, the large index's too, so two caption lines fit the area.
    text.setFixedLineHeight(kCaptionLineHeight);
    m_captionText->setAttributedText(text);
    if (current && !current->source().isEmpty())
        m_signature->setText(current->source());
}

void MultiPhotoViewController::setBarsAlpha(double alpha, bool includeHeader)
{
    if (includeHeader)
        navigationHeader()->headerView()->setAlpha(alpha);
    if (m_showDescr && m_capView && m_bottomView) {
        m_capView->setAlpha(alpha);
        m_bottomView->setAlpha(alpha);
    } else {
        m_bottomToolbar->setAlpha(alpha);
    }
}

void MultiPhotoViewController::hideToolBar()
{
    if (m_forBiddenToolbar || !isViewLoaded())
        return;
    UIView* header = navigationHeader()->headerView();
    const QPointer<UIView> guard(view());
    if (m_toolbarVisible) {
        UIView::animate(
            kBarsFade, [this] { setBarsAlpha(0, true); },
            [this, guard, header](bool) {
                if (!guard)
                    return;
                m_bottomToolbar->setHidden(true);
                header->setHidden(true);
                if (m_showDescr && m_capView && m_bottomView) {
                    m_capView->setHidden(true);
                    m_bottomView->setHidden(true);
                }
                UIApplication::sharedApplication()->setStatusBarHidden(true);
            });
        m_toolbarVisible = false;
        return;
    }
    m_bottomToolbar->setHidden(false);
    header->setHidden(false);
    if (m_showDescr && m_capView && m_bottomView) {
        m_capView->setHidden(false);
        m_bottomView->setHidden(false);
    }
    m_toolbarVisible = true;
    UIApplication::sharedApplication()->setStatusBarHidden(false);
    UIView::animate(kBarsFade, [this] { setBarsAlpha(1, true); });
}

void MultiPhotoViewController::viewWillDisappear(bool animated)
{
    cancelPreviousPerformRequests();
    UIApplication::sharedApplication()->setStatusBarStyle(m_statusBarStyle);
    UIApplication::sharedApplication()->setStatusBarHidden(false);
    ZqBaseViewController::viewWillDisappear(animated);
}

void MultiPhotoViewController::onclose()
{
    if (m_animationView && m_currentIndex >= 0 && m_currentIndex < m_popViewFrameArray.size()) {
        showPhotoDismissAnimation(m_popViewFrameArray[m_currentIndex]);
        return;
    }
    // The caller gave no rectangle for this photo: a plain pop.
    zq_popViewControllerAnimated(this, true);
}

void MultiPhotoViewController::leftHeaderButtonClick(UIButton*)
{
    if (m_actionDelegate && m_actionDelegate->answersDidQuitButtomPushed()) {
        m_actionDelegate->didQuitButtomPushed();
        return;
    }
    zq_popViewControllerAnimated(this, true);
}

void MultiPhotoViewController::rightHeaderButtonClick(UIButton*)
{
    if (m_actionDelegate)
        m_actionDelegate->didRightButtoPushed();
}

void MultiPhotoViewController::saveToAlbumAction()
{
    const PhotoRecordPtr current = m_currentIndex < numberOfPhotos() ? photoAtIndex(m_currentIndex) : nullptr;
    const UIImage image = current ? current->underlyingImage() : UIImage();
    const QPointer<UIView> guard(view());
    const auto report = [guard](bool saved) {
        if (!guard)
            return;
        if (saved)
            NotifyHUD::presentCorrectNotify(platform::localizedString(QStringLiteral("MultiPhotoViewController_Save_Success")));
        else
            NotifyHUD::presentErrorNotify(platform::localizedString(QStringLiteral("MultiPhotoViewController_Save_Fail")));
    };
    if (image.isNull()) {
        report(false);
        return;
    }
    SavedPhotosAlbumWriter::current()->writeImage(image, report);
}

void MultiPhotoViewController::longPressAction(bool)
{
    const QPointer<MultiPhotoViewController> self(this);
    showSheet(view(), {}, platform::localizedString(QStringLiteral("MultiPhotoViewController_Cancel")),
              {platform::localizedString(QStringLiteral("MultiPhotoViewController_Save_To_Album"))}, [self](int index) {
                  if (!self)
                      return;
                  if (index == 0)
                      self->saveToAlbumAction();
                  else if (self->m_toolbarVisible)
                      self->hideToolBar();
              });
}

void MultiPhotoViewController::removeAction()
{
    const PhotoRecordPtr current = m_currentIndex < numberOfPhotos() ? photoAtIndex(m_currentIndex) : nullptr;
    if (!current || current->underlyingImage().isNull())
        return;
    const QPointer<MultiPhotoViewController> self(this);
    showSheet(view(), platform::localizedString(QStringLiteral("MultiPhotoViewController_Make_Sure_Delete")),
              platform::localizedString(QStringLiteral("Common_msg_Cancel")),
              {platform::localizedString(QStringLiteral("MultiPhotoViewController_Delete"))}, [self](int index) {
                  if (self && index == 0)
                      self->removeImageClick();
              });
}

void MultiPhotoViewController::removeImageClick()
{
    if (!m_actionDelegate || m_currentIndex >= numberOfPhotos())
        return;
    // The record the delete was asked for: the user may swipe before an answer comes.
    const PhotoRecordPtr removed = photoAtIndex(m_currentIndex);
    if (m_actionDelegate->answersAsynRemovePhotoAtIndex()) {
        if (!CommonMethods::isNetworkAvaible(true))
            return;
        const QPointer<MultiPhotoViewController> self(this);
        m_actionDelegate->asynRemovePhotoAtIndex(m_currentIndex, [self, removed](bool success) {
            if (!self)
                return;
            if (success)
                self->removeImage(removed);
            else
                NotifyHUD::presentErrorNotify(QStringLiteral("删除失败"));
        });
        return;
    }
    if (m_actionDelegate->answersRemovePhotoAtIndex()) {
        // The host has removed its photo already, whatever the network: the browser follows,
        // so the two lists never differ.
        m_actionDelegate->removePhotoAtIndex(m_currentIndex);
        removeImage(removed);
    }
}

void MultiPhotoViewController::removeImage(const PhotoRecordPtr& removed)
{
    const qint64 index = m_photoArray.indexOf(removed);
    if (index < 0)
        return;
    m_photoArray.removeAt(index);
    if (index < m_visiblePhotos.size())
        m_visiblePhotos.removeAt(index);
    NotifyHUD::presentCorrectNotify(platform::localizedString(QStringLiteral("MultiPhotoViewController_Delete_success")));
    const qint64 count = numberOfPhotos();
    m_pagingScrollView->setContentSize(contentSizeForPagingScrollView());

    if (count == 0) {
        for (ZoomView* page : std::as_const(m_visiblePages))
            page->imageView()->setImage(UIImage());
        updateToolbar();
        onclose();
        return;
    }
    // Pages at or behind the removed photo show the photo that now has their index; pages
    // past the new end go. The viewed index stays, or moves to the new last photo.
    for (ZoomView* page : QSet<ZoomView*>(m_visiblePages)) {
        if (page->index() >= count) {
            m_visiblePages.remove(page);
            recyclePage(page);
        } else if (page->index() >= index) {
            configurePage(page, page->index());
        }
    }
    if (m_currentIndex >= count) {
        m_currentIndex = count - 1;
        const double width = m_pagingScrollView->bounds().width();
        m_pagingScrollView->setContentOffset(QPointF(width * double(m_currentIndex), 0), false);
    }
    tilePages();
    didStartViewingPageAtIndex(m_currentIndex);
    updateToolbar();
}

void MultiPhotoViewController::shareAction()
{
    const PhotoRecordPtr current = m_currentIndex < numberOfPhotos() ? photoAtIndex(m_currentIndex) : nullptr;
    const UIImage image = imageForPhoto(current);
    if (image.isNull())
        return;
    const auto editor = InterfaceFactory::factory().interfaceFor<WeiboShareEditor>(InterfaceFactory::kWeiboInterface);
    UIViewController* screen = editor ? editor->createWeiBoEditorWithShareImage(image, image) : nullptr;
    if (!screen) {
        LOG_INFO("photo browser: no microblog editor to share the photo with");
        return;
    }
    zq_pushViewController(this, screen, true);
}
