#include "message/content/MessageContentErp.h"

#include "message/detail/XmlDocument.h"

#include "platform/Format.h"

std::shared_ptr<MessageContentErp> MessageContentErp::parserMessageContent(const QString& xml)
{
    const message_xml::XmlDocument document = message_xml::XmlDocument::parse(xml);
    const message_xml::XmlElement body = document.firstElement("//body");
    const message_xml::XmlElement app = body.child("app");
    const QString bussid = body.attribute("bussid");
    const QString taskid = app.child("taskid").text();
    const QString projectid = app.child("projectid").text();
    const QString type = app.child("type").text();
    const QString status = app.child("status").text();
    if (app.attribute("business") != u"ERP_TASK" || bussid.isNull() || taskid.isNull() || projectid.isNull()
        || type.isNull() || status.isNull())
        return nullptr;

    auto reminder = std::make_shared<MessageContentErp>();
    reminder->bussid = bussid;
    reminder->taskid = taskid;
    reminder->tasktitle = app.child("tasktitle").text();
    reminder->tasktime = app.child("tasktime").text().trimmed();
    reminder->msg = app.child("msg").text().trimmed();
    reminder->projectid = projectid.trimmed().toLongLong();
    reminder->projectname = app.child("projectname").text().trimmed();
    reminder->level = app.child("msg").attribute("level").trimmed().toLongLong();
    reminder->type = type.trimmed().toLongLong();
    reminder->status = status.trimmed().toLongLong();
    reminder->contentMsg = reminder->msg + u'\n';
    if (!reminder->projectname.isEmpty())
        reminder->contentMsg += u'\n' + platform::format("项目:  %@", reminder->projectname);
    if (!reminder->tasktime.isEmpty())
        reminder->contentMsg += u'\n' + platform::format("完成时间:  %@", reminder->tasktime);
    return reminder;
}

QString MessageContentErp::replaceContent(const QString& xml, int newStatus)
{
    const message_xml::XmlDocument document = message_xml::XmlDocument::parse(xml);
    if (document.isNull())
        return xml;
    document.firstElement("//body").child("app").child("status").setText(platform::format("%d", newStatus));
    return document.toString();
}
