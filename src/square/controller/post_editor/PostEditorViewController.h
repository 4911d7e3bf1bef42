#pragma once

#include "square/controller/post_editor/PostEditorComponent.h"
#include "square/controller/post_editor/PostEditorTextView.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/UIGeometry.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class PostService;
class UILabel;
class UIScrollView;

// Writes a new square post for one community or one team: up to 5000 weighted characters with
// smileys and mentions, plus the pictures of the input component. The screen counts the text,
// enables its send button, writes the mention markup (picked users, and typed names the
// organisation store knows) and sends through its own post service, which puts the post first
// in the cached lists. A successful send closes the screen; a failed one leaves it as it was.
// Left unsent, its text waits for the next opening of the editor on the same community or team.
// Main thread.
class PostEditorViewController : public ZqBaseViewController, public PostEditorComponentDelegate {
public:
    static constexpr qint64 kMaxPostLength = 5000;
    static inline const QString kPlaceholder = QStringLiteral("说点什么吧...");
    static inline const QString kPictureOnlyText = QStringLiteral("分享图片~");
    static inline const QString kSendingText = QStringLiteral("正在发送...");
    static inline const QString kSentText = QStringLiteral("发送成功");

    PostEditorViewController() = default;
    ~PostEditorViewController() override;

    // The weighted length every post, comment, reply and news-comment limit is measured in.
    static qint64 lengthOfContentInPost(const QString& text);
    // Every non-overlapping occurrence of `word` in `text`, left to right.
    static QList<NSRange> rangesOfString(const QString& word, const QString& text);
    // The text to send: known mentions written as markup (typed names are looked up in the
    // organisation store first) and line feeds as carriage returns.
    QString processAtMsg(const QString& text);

    quint64 scopeID() const { return m_scopeID; }
    void setScopeID(quint64 scopeId) { m_scopeID = scopeId; }
    // True for a community, false for a team.
    bool isTeamOrCommunity() const { return m_isTeamOrCommunity; }
    void setIsTeamOrCommunity(bool community) { m_isTeamOrCommunity = community; }

    UIScrollView* contentView() const { return m_contentView; }
    PostEditorTextView* inputAreaView() const { return m_inputAreaView; }
    UILabel* countLabel() const { return m_countLabel; }
    UILabel* maxNumLabel() const { return m_maxNumLabel; }
    const QList<UIImage>& pictureArray() const { return m_pictureArray; }
    const QString& backUpInputStr() const { return m_backUpInputStr; }
    const QHash<QString, QString>& atNamesDictionary() const { return m_atNamesDictionary; }
    const QList<quint64>& atArray() const { return m_atArray; }
    const std::shared_ptr<PostService>& postService() const { return m_postService; }
    PostEditorComponent* postEditorComponent() const { return m_postEditorComponent.get(); }
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }

    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool keepsTypedTextOnLeaving() const override { return true; }
    void leftHeaderButtonClick(UIButton* button) override;
    // The send button.
    void rightHeaderButtonClick(UIButton* button) override;

    // The trimmed text, or nothing after refusing a text above the limit with an alert.
    std::optional<QString> preparePostText();
    void onPostSend();
    void sendPost(const QString& content);
    void setSendButtonCouldBeUse();
    void setSendButtonEnable(bool enable);
    void refreshInputStringCount();
    void updateInputTextViewPlaceHolder();
    void showMaskView(const QString& text);
    void hideMaskView();

    // --- The input component ---
    void changeViewWithOffset(double) override {}
    void sendPost(const QString& text, const QList<UIImage>& imageArray,
                  const std::optional<QList<quint64>>& atUids) override;
    void refreshCountLabelAndSendButton(UITextView* textView) override;
    void didSelectedAtComplete(const QList<SelectAtUser>& users) override;
    void isHaveImage(const QList<UIImage>& imageArray) override;

private:
    // What names the community or team for the text kept when the editor is left unsent.
    QString unsentTextKey() const;

    quint64 m_scopeID = 0;
    bool m_isTeamOrCommunity = true;
    UIScrollView* m_contentView = nullptr;           // owned by the view
    PostEditorTextView* m_inputAreaView = nullptr;   // owned by the content view
    UILabel* m_countLabel = nullptr;                 // owned by the content view
    UILabel* m_maxNumLabel = nullptr;                // owned by the content view
    QList<UIImage> m_pictureArray;
    QString m_backUpInputStr;
    QHash<QString, QString> m_atNamesDictionary;
    QList<quint64> m_atArray;
    std::shared_ptr<PostService> m_postService;
    std::unique_ptr<PostEditorComponent> m_postEditorComponent;
    QPointer<HUDPanelView> m_maskViewLoad; // owned by the view while shown
    bool m_sent = false; // the server took the post: nothing to keep
};
