#pragma once

// The panel's header refers to the grid through a guard that needs the grid's class.
#include "weibo/view/PickMultiPicView.h"

#include "weibo/controller/editor/WeiboEditorComponent.h"
#include "weibo/db/DraftObject.h"
#include "weibo/model/PickAsset.h"
#include "weibo/model/WeiboEditorText.h"
#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/photo/MultiPhotoViewController.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIImage.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class PlaceholderTextView;
class UIGestureRecognizer;

// The one screen in which the user writes a microblog: a new one (also a reopened draft and a
// picture shared from elsewhere), a forward, a comment on a topic or a reply to a comment. It
// owns the text view and the picture grid above the editor panel, counts the text against the
// state's limit, keeps the send button and the draft decision up to date, converts the mentions
// and hands the send to a `WeiboSendManager`. A new microblog closes at once (the send goes on
// without the screen); a forward, comment or reply waits for the server and stays after a
// failure with everything typed. Leaving a new microblog with text or pictures offers a draft.
// Made with `create` and one of the `init` forms, then pushed. Main thread.
class WeiboEditorViewController : public ZqBaseViewController,
                                  public WeiboEditorComponentDelegate,
                                  public MultiPhotoViewControllerActionDelegate,
                                  private UIActionSheetDelegate {
public:
    enum EditorState : qint32 { NewWeibo = 0, Forward = 1, Comment = 2, Reply = 3 };
    static constexpr qint32 kNewWeiboLimit = 2000;
    static constexpr qint32 kCommentLimit = 140;
    // The tag of the leave sheet.
    static constexpr int kLeaveSheetTag = 100;
    // The leave sheet's buttons.
    static constexpr int kSaveToDraftsIndex = 0;
    static constexpr int kNotSaveToDraftsIndex = 1;
    static constexpr double kPictureSize = 80;
    // A reply's placeholder, filled with the nickname of the comment's author.
    static inline const QString kReplyPlaceholderFormat = QStringLiteral("回复%@:");
    static inline const QString kTooLongFormat = QStringLiteral("消息文字不可以超过%d个字.");
    static inline const QColor kTextColor = QColor(96, 90, 67);
    static inline const QColor kCountColor = QColor(Qt::gray);
    static inline const QColor kCountOverColor = QColor(Qt::red);

    // A forward (1) or comment (2) of `rootTopic`, a reply (3) to `reply` under it, or (0) a
    // new microblog, from `draftWeibo` when one is given. Clears the entries a failed send of
    // that draft left in the friend circle's timelines and posts "ReloadWeibo".
    static WeiboEditorViewController* initWithEditorState(qint32 state, const YbQXEntpWeiboV2TopicPtr& rootTopic,
                                                          const YbQXEntpWeiboV2ReplyPtr& reply,
                                                          const DraftObjectPtr& draftWeibo);
    // A new microblog with nothing in it (the plain creation; `init` is the base's build step).
    static WeiboEditorViewController* initNewWeibo() { return initWithEditorState(NewWeibo, nullptr, nullptr, nullptr); }
    // A new microblog with one picture attached (shared from the photo browser or a screenshot).
    static WeiboEditorViewController* initWithShareImage(const UIImage& image, const UIImage& bigImg);
    // Installs the three forms as the microblog's editor makers.
    static void installMaker();

    ~WeiboEditorViewController() override;

    // The state's texts and limit; any other state gets no title, the comment placeholder and 140.
    static QString titleKeyOfState(qint32 state);
    static qint32 limitOfState(qint32 state);
    QString placeholderText() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // --- The header ---
    // Back: asks about a draft when a new microblog holds text or pictures, else closes.
    void leftHeaderButtonClick(UIButton* button) override;
    // A new microblog's way back asks its own question about a draft.
    bool keepsTypedTextOnLeaving() const override { return m_isNeedDrafts && m_currentControllerState == NewWeibo; }
    // Send.
    void rightHeaderButtonClick(UIButton* button) override;

    // --- The editor panel ---
    void refleshCountLabelAndbeBothButton(UITextView* textView) override;
    void resetSubViewsFrameWithKeyboardFrame(const QRectF& keyboardFrame, double duration) override;
    void onSendWeibo() override;
    void drawPickSelectedPictures(bool hasAddButton) override;
    void hideInputView() override;

    // --- The photo browser's delete ---
    bool answersRemovePhotoAtIndex() const override { return true; }
    void removePhotoAtIndex(qint64 index) override;

    // Lays the text view, the grid and the scroll view out above the panel's bottom view at
    // `bottomViewFrame`.
    void resetSubViewsFrame(const QRectF& bottomViewFrame);
    // The remaining units in the panel's badge, red below 0.
    void refreshInputStringCount();
    // Enables the send buttons and decides whether leaving offers a draft.
    void setSendButtonCouldBeUse();
    void setSendButtonEnable(bool enable);
    // The trimmed text, or nothing after refusing a text over the limit with an alert.
    std::optional<QString> prepareWeiboText();
    // The text a send or a draft falls back on when nothing was typed: the forward's text, or a
    // new microblog's with pictures; empty otherwise.
    QString defaultText() const;
    void sendWeibo(const QString& text);
    // Saves the text, the panel's mentions and the pictures as a draft (replacing the draft
    // this screen reopened), then posts "ReloadHead".
    void onSave();
    void saveToDrafts(const QString& text);
    void swipe(UIGestureRecognizer* recognizer);

    // --- What tests and the makers read ---
    qint32 currentControllerState() const { return m_currentControllerState; }
    qint32 limitCharaterCount() const { return m_limitCharaterCount; }
    const YbQXEntpWeiboV2TopicPtr& rootTopic() const { return m_rootTopic; }
    const YbQXEntpWeiboV2ReplyPtr& reply() const { return m_reply; }
    // The draft being edited again; none otherwise.
    const DraftObjectPtr& draftWeibo() const { return m_draftWeibo; }
    const QList<PickAssetPtr>& selectedPhotos() const { return m_selectedPhotos; }
    const weibo_editor_text::AtNamesDictionary& atNamesDictionary() const { return m_atNamesDictionary; }
    bool isNeedDrafts() const { return m_isNeedDrafts; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    PlaceholderTextView* inputAreaView() const { return m_inputAreaView; }
    PickMultiPicView* pickMultiPicVw() const { return m_pickMultiPicVw; }
    WeiboEditorComponent* weiboEditorComponent() const { return m_weiboEditorComponent.get(); }

private:
    WeiboEditorViewController() = default;
    friend class ZqBaseViewController;

    void initPropertyValue();
    void createTopView();
    void createBottomView();
    void createInputView();
    void addNotification();
    void clearWeiboCacheInFriendCirlcle();
    // The observed content size of the text view: a change lays the screen out again.
    void observeContentSize();
    // The draft's text, mentions and pictures into the views and the panel.
    void loadDraft();
    // The text after the mentions' conversion on a background queue, sent on the main queue.
    void convertAndSend(const QString& text);
    void sendResult(bool success, const QString& message);
    // The text view takes the keyboard again after 1.0 s.
    void restoreKeyboardLater();
    // Where toasts go that must outlive the screen.
    UIView* viewOutlivingScreen() const;
    // The first picture's 3D flag, 0 without pictures.
    qint64 firstPicture3dFlag() const;

    void clickedButtonAtIndex(UIActionSheet* actionSheet, int buttonIndex) override;

    qint32 m_limitCharaterCount = kNewWeiboLimit;
    YbQXEntpWeiboV2TopicPtr m_rootTopic;
    DraftObjectPtr m_draftWeibo;
    qint32 m_currentControllerState = NewWeibo;
    YbQXEntpWeiboV2ReplyPtr m_reply;
    QList<PickAssetPtr> m_selectedPhotos;
    weibo_editor_text::AtNamesDictionary m_atNamesDictionary;
    QString m_backupInputStr;
    UIScrollView* m_contentScrollView = nullptr;     // owned by the view
    PlaceholderTextView* m_inputAreaView = nullptr;  // owned by the scroll view
    PickMultiPicView* m_pickMultiPicVw = nullptr;    // owned by the scroll view
    std::unique_ptr<WeiboEditorComponent> m_weiboEditorComponent;
    bool m_isNeedDrafts = false;
    qreal m_observedContentHeight = -1;
};
