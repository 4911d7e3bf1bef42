#pragma once

#include "news/controller/NewsAtlasItems.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "ui_framework/category/LightStatusBarWhileShown.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/photo/MultiPhotoViewController.h"

#include "platform/NotificationCenter.h"

#include <QList>
#include <QString>

#include <memory>

class NewsService;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UIView;

// A picture set shown full screen in the photo browser (a child screen covering the page). In
// news mode the pictures of a picture-set item, with a bar to praise it and open its comments and
// their counts beside the buttons; in album mode the first 20 pictures of a school album, without
// the bar. Whatever shows no pictures leaves a message and a back button. The page is black, so
// the status bar draws light over it while it shows. The page owns its
// album request and cancels it when it goes. Main thread.
class NewsAtlasViewController : public ZqBaseViewController, public MultiPhotoViewControllerActionDelegate {
public:
    static constexpr qint64 kAlbumPageSize = 20;
    static constexpr quint64 kCommentPageSize = 10;
    static constexpr qint64 kBrowserStyle = 2;

    // News mode for an item id, album mode (`isHiddenBottomView`) for an album id.
    static NewsAtlasViewController* initWithNewsInfo(const QString& newsId, bool isHiddenBottomView);
    ~NewsAtlasViewController() override;

    void viewDidLoad() override;
    void initContentView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The browser's back button (news mode): leaves the page, and the article it was opened from.
    bool answersDidQuitButtomPushed() const override { return true; }
    void didQuitButtomPushed() override;
    // Opens or closes the more-actions pop-up.
    void didRightButtoPushed() override;
    // The browser's back button while it shows, else the back of the message header.
    UIControl* backControl() const override;

    void doPraiseAction();
    void doCommentAction();
    void doShareAction();
    void doSaveAction();
    void tapGesture();

    void setIsPraisedStauts(bool praised);
    bool isPraisedStauts() const { return m_isPraisedStauts; }
    const QString& newsId() const { return m_newsId; }
    bool isHiddenBottomView() const { return m_isHiddenBottomView; }
    qint64 praiseCount() const { return m_praiseCount; }
    qint64 commentCount() const { return m_commentCount; }
    bool isExpanedMoreBtn() const { return m_isExpanedMoreBtn; }
    MultiPhotoViewController* photoViewController() const { return m_photoViewController; }
    UIButton* praiseBtn() const { return m_praiseBtn; }
    UIButton* commentBtn() const { return m_commentBtn; }
    UILabel* praiseCountLabel() const { return m_praiseCountLabel; }
    UILabel* commentCountLabel() const { return m_commentCountLabel; }
    // The label of an outcome without pictures; none before one.
    UILabel* messageLabel() const { return m_messageLabel; }
    UIView* maskView() const { return m_maskView; }
    UIActivityIndicatorView* activityView() const { return m_activityView; }
    // The running album request; none when none runs.
    const HTTPRequestOperation::Ptr& hoAlbum() const { return m_hoAlbum; }

private:
    NewsAtlasViewController(QString newsId, bool isHiddenBottomView);
    friend class ZqBaseViewController;

    void setupBackHeader();
    void createLableWithTips(const QString& tips);
    void stopActivity();

    void tryLoadNewsData();
    void tryLoadAlbumData();
    void stopAlbumListRefreshWork();
    void showAlbumReply(bool success, const QString& errorText, const QVariantMap& reply);

    void createPhotoBrowserWithArray(const QList<news_atlas::PhotoItem>& items);
    void createBottomView();
    void tryLoadPraiseAndCommentCount();
    void tryLoadCurrentPraiseStatus();
    void modifyPraiseStatusWithIsPraised(bool praised);
    void setLabelTextWithPraiseNumber(qint64 number);
    void setLabelTextWithCommentNumber(qint64 number);
    void moveCommentViewWithCountString(const QString& text);
    void listenCommentChanged(const platform::Notification& notification);

    void createMaskView();
    void settingMoreBtnPopViewHiddenStatus();
    UIButton* createButtonWithFrame(const QRectF& frame, const QString& image, const QString& title);

    bool m_isPraisedStauts = false;
    QString m_newsId;
    std::shared_ptr<NewsService> m_service;
    MultiPhotoViewController* m_photoViewController = nullptr; // child screen
    UIButton* m_praiseBtn = nullptr;                           // subviews of the browser's bottom view
    UIButton* m_commentBtn = nullptr;
    UILabel* m_praiseCountLabel = nullptr;
    UILabel* m_commentCountLabel = nullptr;
    UILabel* m_messageLabel = nullptr; // subview
    UIButton* m_headerBackButton = nullptr; // subview of the header, made with the message header
    UIView* m_maskView = nullptr;      // subview, made on first use
    UIImageView* m_bgImgView = nullptr;
    qint64 m_praiseCount = 0;
    qint64 m_commentCount = 0;
    UIActivityIndicatorView* m_activityView = nullptr; // subview
    bool m_isExpanedMoreBtn = false;
    bool m_isHiddenBottomView = false;
    HTTPRequestOperation::Ptr m_hoAlbum;
    platform::ObserverToken m_reloadToken;
    LightStatusBarWhileShown m_statusBar;
};
