#include "chat/controller/PublicMsgCellHandler.h"

#include "chat/controller/MessageViewController.h"

#include "public_service/core/PublicSrvUrlPlaceholders.h"
#include "public_service/model/PublicSrvMsg.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "uikit/UITableView.h"

bool PublicMsgCellHandler::isArticleMessage(const MsgBasePtr& message)
{
    return std::dynamic_pointer_cast<PublicSrvMsg>(message) && message->subType == kArticleSubType;
}

double PublicMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (!isArticleMessage(message))
        return CellHandler::cellHeightForMessage(message);
    return PublicMsgCell::cellHeightForMsg(message);
}

UITableViewCell* PublicMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!isArticleMessage(message))
        return CellHandler::cellRowForMessage(message, tableView);
    auto* cell = dynamic_cast<PublicMsgCell*>(tableView->dequeueReusableCellWithIdentifier(PublicMsgCell::kReuseIdentifier));
    if (!cell)
        cell = new PublicMsgCell(UITableViewCellStyle::Subtitle, PublicMsgCell::kReuseIdentifier);
    cell->setActionDelegate(this);
    // The card is made anew for every message: its rows are never shared.
    cell->createSubViews();
    cell->setMsg(message);
    return cell;
}

void PublicMsgCellHandler::publicMsg(const MsgBasePtr& message, int index)
{
    const QVariantMap article = PublicMsgCell::articlesOf(message).value(index).toMap();
    const QString href = article.value(QStringLiteral("href")).toString();
    QString link = PublicSrvUrlPlaceholders::instance()->replaceSidAndUidContainsInURL(href);
    if (link.isEmpty())
        link = href;
    // Account content names the link: only http and https open, the rest is logged.
    zq_browsable_link::openInBrowser(controller(), link);
}
