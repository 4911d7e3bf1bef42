#pragma once

#include "message/content/MessageContent.h"

#include "richtext/STDocument.h"

#include <QString>

namespace message_xml {
class XmlElement;
}

// The base of the life-square notices (communities and teams): what they are about, and the
// notice as one line for the conversation list and as a one-element document for the bubble.
class MessageContentLife : public MessageContent {
public:
    // The kinds of community notice by the "business" of the body's "app" element.
    enum Business : int { NoBusiness = -1, CommunityCreateResult = 0, CommunityApprove = 1, CommunityApplyResult = 2 };
    static Business parseBusiness(const QString& business);

    MessageContentLife() = default;
    // The common reading of the "app" element: "name", "ts" and "avatar".
    explicit MessageContentLife(const message_xml::XmlElement& app);

    // Made from detailString() on the first read and kept.
    const STDocumentPtr& document();
    // The notice as one text; the base has none.
    virtual QString detailString() const { return QStringLiteral(""); }
    // The line of the conversation list; the notice itself unless a kind says otherwise.
    virtual QString rencentListString() const { return detailString(); }

    quint64 objectId = 0;
    QString name;
    quint64 time = 0;
    QString avatar;

protected:
    // The text, then, when there is a reason, a line break and the reason in its format.
    static QString withReasonLine(QString text, const QString& format, const QString& reason);

private:
    STDocumentPtr m_document;
};
