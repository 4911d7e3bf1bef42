#pragma once

#include "weibo/db/DraftObject.h"
#include "weibo/model/PickAsset.h"
#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"
#include "weibo/net/WeiboNet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

// Carries one send of the microblog editor to the server: a new microblog with its pictures, a
// forward, a comment on a topic or a reply to a comment. Made once per send (`create`) and kept
// alive by its pending request; no queue, no retry.
//
// A new microblog or a forward shows a placeholder ("微博发送中...") at the head of both
// timelines at once and later puts the posted topic, or a failure entry ("微博发送失败"), in its
// place; the draft the send came from is hidden meanwhile and deleted afterwards. A new
// microblog reports success at once; when it fails, its text and pictures are saved as a new
// draft. A comment or a reply raises the counts of every cached copy of its topic and heads the
// comment list of the detail page showing that topic. Main thread.
class WeiboSendManager : public std::enable_shared_from_this<WeiboSendManager> {
public:
    // The editor's states.
    enum EditorState : qint64 { NewWeibo = 0, Forward = 1, Comment = 2, Reply = 3 };

    static constexpr qsizetype kShownLength = 140;
    static inline const QString kSendingText = QStringLiteral("微博发送中...");
    static inline const QString kFailedText = QStringLiteral("微博发送失败");
    // Posted after a draft is hidden or saved, for the drafts entry.
    static inline const QString kReloadHeadNotification = QStringLiteral("ReloadHead");

    using SendResult = std::function<void(bool success, const QString& message)>;

    static std::shared_ptr<WeiboSendManager> create();

    void setSendResult(SendResult result) { m_sendResult = std::move(result); }
    // Starts the send. `atUser` maps each mention as typed to the markup that stands for it in
    // `content`. A state other than 0 to 3 sends nothing and never reports.
    void sendWeiboWithEditorState(qint64 state, const QVariantMap& atUser, const QString& content,
                                  const QList<PickAssetPtr>& images, bool bothSend,
                                  const YbQXEntpWeiboV2TopicPtr& rootTopic, const YbQXEntpWeiboV2ReplyPtr& reply,
                                  const DraftObjectPtr& draftObject);

    // The working topic and the placeholder shown (tests and the editor read them).
    const YbQXEntpWeiboV2TopicPtr& topic() const { return m_topic; }
    const YbQXEntpWeiboV2TopicPtr& obj() const { return m_obj; }

private:
    WeiboSendManager() = default;

    void addNewWeiboWithContent();
    void addForwardWithContent();
    void addCommentWithContent();
    void addReplyWithContent();
    void PicSend(const UIImage& image, const QString& imageType);
    void uploadNextPicture();
    void createMicroBlog();

    // Builds the placeholder, heads both timelines with it, hides the draft.
    YbQXEntpWeiboV2TopicPtr addWeibo_SendingTopic();
    void addWeibo_SendSuccess(const YbQXEntpWeiboV2TopicPtr& posted, const YbQXEntpWeiboV2TopicPtr& original);
    void addWeibo_SendFailedOriginal(const YbQXEntpWeiboV2TopicPtr& original);
    // Puts the replacement where the placeholder object is in each timeline, else at the head.
    static void replaceFriendOriginalObj(const YbQXEntpWeiboV2TopicPtr& original,
                                         const YbQXEntpWeiboV2TopicPtr& replacement);
    // An entry of this send with the sending or failure text, at the current time.
    YbQXEntpWeiboV2TopicPtr entryWithFromString(const QString& fromString, bool withDocument) const;
    QList<UIImage> getThumbImage() const;
    QList<UIImage> getFullImage() const;
    void addTopicToDraft(const QString& time);
    void hideDrafts();
    void deleteDrafts();
    void reportResult(bool success, const QString& message) const;
    // A comment or reply that the server took: the counts of the topic's copies, then the
    // comment at the head of the detail page of that topic.
    void applyComment(quint64 tid, const QVariant& reply, bool countDetailTopic);

    SendResult m_sendResult;
    YbQXEntpWeiboV2TopicPtr m_topic;
    YbQXEntpWeiboV2TopicPtr m_rootWbTopic;
    YbQXEntpWeiboV2ReplyPtr m_rootReply;
    DraftObjectPtr m_draftObject;
    QList<PickAssetPtr> m_images;
    qint32 sendSuccessCount = 0;
    bool bothSend = false;
    QVariantMap dicAtUser;
    QStringList arrUploadImageId;
    YbQXEntpWeiboV2TopicPtr m_obj;
};

using WeiboSendManagerPtr = std::shared_ptr<WeiboSendManager>;
