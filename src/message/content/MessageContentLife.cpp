#include "message/content/MessageContentLife.h"

#include "message/detail/XmlDocument.h"

#include "platform/Format.h"

MessageContentLife::Business MessageContentLife::parseBusiness(const QString& business)
{
    if (business == u"LIFE_COMMUNITY_CREATE_RESULT")
        return CommunityCreateResult;
    if (business == u"LIFE_COMMUNITY_APPROVE")
        return CommunityApprove;
    if (business == u"LIFE_COMMUNITY_APPLY_RESULT")
        return CommunityApplyResult;
    return NoBusiness;
}

MessageContentLife::MessageContentLife(const message_xml::XmlElement& app)
    : name(app.child("name").text()), time(app.child("ts").text().trimmed().toULongLong()),
      avatar(app.child("avatar").text())
{
}

const STDocumentPtr& MessageContentLife::document()
{
    if (!m_document) {
        m_document = std::make_shared<STDocument>(QList<STElementPtr>());
        m_document->addElement(STTextElement::elementWithText(detailString()));
    }
    return m_document;
}

QString MessageContentLife::withReasonLine(QString text, const QString& format, const QString& reason)
{
    if (!reason.isEmpty())
        text += u'\n' + platform::format(format, reason);
    return text;
}
