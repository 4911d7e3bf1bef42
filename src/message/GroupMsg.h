#pragma once

#include "message/MsgBase.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// One message of a group chat or discussion, stored in table `groupmsg` (GroupDao) and sent
// through the installed group sender (GroupMsgSender). Its `text` wraps the chat markup (or the
// voice JSON) with the sender's id: {"msg": ..., "uid": ...}. The class operations also build
// and read the texts of headlines (a unit's announcements in its headline group) and of group
// approvals.
class GroupMsg : public MsgBase {
public:
    // The separator between a headline's plain summary and its HTML body.
    static inline const QString kHeadLineSeparator = QStringLiteral("DB30DF15-01F5-4464-B701-3026D7A24581");

    // --- Group texts ---

    static QString makeChatMsg(const QString& inner, quint64 uid);
    // "uid"; 0 when the text is no JSON object or has none.
    static quint64 chatUid(const QString& groupText);
    // "msg"; nothing when the text is no JSON object or has none.
    static std::optional<QString> chatMsg(const QString& groupText);

    // --- Headlines ---

    // When some condition of the headline text holds for the current user: "needDisplay" true,
    // "decodeMsg" (the HTML body) and, when the separator was found, "content" (the summary).
    // Empty otherwise.
    static QVariantMap makeHeadLineMsg(const QString& headLine);
    // Whether one condition holds for the current user. Unknown names hold.
    static bool needDisplay(const QString& name, const QVariantList& value, qint64 operation);

    // --- Approvals ---

    static QString makeApproveMsg(const QString& message, qint16 type, const QVariantList& users);
    static QString makeApproveMsg(const QString& message, qint16 type, const QVariantList& users, qint16 result);
    static quint16 typeForApproveMsg(const QString& approval);
    static std::optional<QString> approveMsg(const QString& approval) { return chatMsg(approval); }
    static std::optional<QVariantList> userForApproveMsg(const QString& approval);
    static quint16 resultForApproveMsg(const QString& approval);

    // --- The record ---

    quint64 chatUid() const { return chatUid(text); }
    std::optional<QString> chatMsg() const { return chatMsg(text); }
    std::optional<QString> msgContent() const { return chatMsg(); }
    void setChatMsg(const QString& inner, quint64 uid) { text = makeChatMsg(inner, uid); }
    // Takes a pushed headline: true (text and display HTML set) only when it is to be shown and
    // has both a summary and a body.
    bool setHeadLine(const QString& headLine, quint64 uid);
    // Whether the record belongs to the current unit's headline group.
    bool isSystemAnnouncementMessage() const;

    void updateToDb() override;
    bool deleteMessage() override;
    // State 3, then to the group sender at once; voice and pictures wait for their upload.
    void sendMessage() override;
    void sendMessageWaiting() override;
    void updateKey(const QString& key) override;
    // New time, state 3 and no unread mark on "global_serial_queue"; then on the default global
    // queue stored as a new row, announced to the conversation list and, 0.3 s later, sent.
    // The failed row is deleted only once the new row is stored; when storing fails the record
    // stays failed and its row stays.
    void remakeAndSendMessage() override;

    std::shared_ptr<GroupMsg> sharedGroupMsg() { return std::static_pointer_cast<GroupMsg>(shared_from_this()); }

    QString strGid;
    // IM group type (2 a discussion).
    quint16 wGType = 0;
    // The server's id of the message; 0 until it has one.
    quint64 qwMsgId = 0;
};

using GroupMsgPtr = std::shared_ptr<GroupMsg>;
