#pragma once

#include "message/content/MessageContent.h"

#include "platform/ObservableProperty.h"

#include <QString>

// An ERP task reminder, read from its XML body by the IM link's ERP handler.
class MessageContentErp : public MessageContent {
public:
    // A reminder of the business "ERP_TASK" with a "bussid", a task id, a project id, a type and
    // a status; nothing otherwise.
    static std::shared_ptr<MessageContentErp> parserMessageContent(const QString& xml);
    // The body with the task's status replaced (the element "status" of the body's first "app"),
    // written out again as UTF-8 XML; a body that does not parse comes back unchanged.
    static QString replaceContent(const QString& xml, int newStatus);

    QString bussid;
    QString taskid;
    QString tasktitle;
    QString tasktime;
    QString msg;
    // The reminder, then the project and the due time when there are ones, as the bubble shows.
    QString contentMsg;
    qint64 projectid = 0;
    QString projectname;
    qint64 level = 0;
    qint64 type = 0;
    qint64 status = 0;
    // True while a request about the task runs; the chat cell follows it.
    platform::ObservableProperty<bool> isRequesting{false};
};
