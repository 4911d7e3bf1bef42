#pragma once

#include "message/content/MessageContentLife.h"

#include <optional>

// The community notices of the life square, read from the body's "app" element. Each names the
// community ("communityid") and its group chat ("im_gid"), and shows the community's avatar.

// What the two answers to the user (a creation, a request to join) share: the result, with the
// reason of a refusal. Learning the record of an unread accepted answer asks the application
// centre for the community's group chat, once per assignment.
class MessageContentCommunityResult : public MessageContentLife {
public:
    void setParentMessage(const std::shared_ptr<MsgBase>& message) override;

    quint64 groupId = 0;
    // The server's result text: the reason of a refusal.
    QString result;
    bool success = false;

protected:
    explicit MessageContentCommunityResult(const message_xml::XmlElement& app);
};

// A community the user applied to create was approved or refused.
class MessageContentCommunityCreate : public MessageContentCommunityResult {
public:
    explicit MessageContentCommunityCreate(const message_xml::XmlElement& app) : MessageContentCommunityResult(app) {}

    QString detailString() const override;
};

// The answer to the user's own request to join a community, by the member who answered.
class MessageContentJoinCommunityResult : public MessageContentCommunityResult {
public:
    explicit MessageContentJoinCommunityResult(const message_xml::XmlElement& app);
    // "管理员" for 3, "团长" for 2 (the community roles), else empty.
    static QString roleStringWithType(qint64 role);

    QString detailString() const override;

    quint64 userId = 0;
    QString userName;
    QString userAvatar;
    QString role;
};

// Another user asks to join a community the user manages.
class MessageContentJoinCommunityApprove : public MessageContentLife {
public:
    explicit MessageContentJoinCommunityApprove(const message_xml::XmlElement& app);

    QString rencentListString() const override;
    QString detailString() const override;

    quint64 groupId = 0;
    QString verifyInfo;
    quint64 userId = 0;
    QString userName;
    QString userAvatar;
    // The request's handling state as the approval screen writes it into the body; 0 at first.
    qint64 state = 0;
};

// The text of a join request with its handling state written in: the "join_community_approve_state"
// child of the first "body" element's "app" child set to the state in decimal, or appended when
// the request has none yet, and the whole document written out again. Nothing when the text does
// not parse or has no such "app" element; the rest of the text keeps its meaning (an entity
// reference stays a reference).
std::optional<QString> joinCommunityApproveTextWithState(const QString& xml, qint64 state);

// The community notice of an "app" element by its business; nothing for another business.
std::shared_ptr<MessageContentLife> communityNoticeWithApp(const message_xml::XmlElement& app);
