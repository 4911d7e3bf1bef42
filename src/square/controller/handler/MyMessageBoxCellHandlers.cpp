#include "square/controller/handler/MyMessageBoxCellHandlers.h"

#include "square/controller/handler/LifeSquareHomeData.h"
#include "square/core/LifeSquareContract.h"
#include "square/model/PostInfo.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/view/MessageInfoView.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/browser/ZqBrowsableLink.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UITableView.h"

#include "platform/Log.h"

namespace message_box_rows {

qsizetype countOf(const QVariant& data)
{
    if (const auto mentions = listOf<MyReceiveMention>(data))
        return mentions->count();
    if (const auto replies = listOf<MyReceiveReplyAndComment>(data))
        return replies->count();
    if (const auto praises = listOf<MyReceivePraise>(data))
        return praises->count();
    return 0;
}

} // namespace message_box_rows

namespace {

quint64 messageItemId(const std::shared_ptr<OriginalInfo>& item)
{
    return item ? item->businessId.toULongLong() : 0;
}

void openMessagePost(quint64 postId, UIViewController* from)
{
    auto post = std::make_shared<PostInfo>();
    post->postId = postId;
    LifeSquareCommonAction::JumpToPostDetailWithPostInfo(post, {}, from);
}

void openMessageCommentReplies(quint64 commentId, quint64 floor, UIViewController* from)
{
    auto comment = std::make_shared<CommentInfo>();
    comment->commentId = commentId;
    LifeSquareCommonAction::JumpToPostCommentWithCommentInfo(comment, qint64(floor), from);
}

} // namespace

template<typename Record, typename Cell>
MyMessageBoxRowCellHandler<Record, Cell>::MyMessageBoxRowCellHandler(UIViewController* controller,
                                                                      std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
    , m_calculateHeightCell(ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, QString()))
{
}

template<typename Record, typename Cell>
MyMessageBoxRowCellHandler<Record, Cell>::~MyMessageBoxRowCellHandler()
{
    delete m_calculateHeightCell;
}

template<typename Record, typename Cell>
std::shared_ptr<Record> MyMessageBoxRowCellHandler<Record, Cell>::recordAt(const QVariant& data, int row)
{
    const auto list = message_box_rows::listOf<Record>(data);
    if (!list || row < 0 || row >= list->count())
        return nullptr;
    return list->getAllObjects().at(row);
}

template<typename Record, typename Cell>
qint64 MyMessageBoxRowCellHandler<Record, Cell>::numberOfRowsInSection(UITableView* tableView, qint64 section,
                                                                       const QVariant& data)
{
    const qsizetype count = message_box_rows::countOf(data);
    if (count == 0)
        return ZqBaseCellHandler::numberOfRowsInSection(tableView, section, data);
    return count;
}

template<typename Record, typename Cell>
double MyMessageBoxRowCellHandler<Record, Cell>::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                         const QVariant& data)
{
    const std::shared_ptr<Record> record = recordAt(data, indexPath.row());
    if (!record)
        return ZqBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
    return cellHeight(*record);
}

template<typename Record, typename Cell>
UITableViewCell* MyMessageBoxRowCellHandler<Record, Cell>::cellForRowAtIndexPath(UITableView* tableView,
                                                                                const NSIndexPath& indexPath,
                                                                                const QVariant& data)
{
    const std::shared_ptr<Record> record = recordAt(data, indexPath.row());
    if (!record)
        return ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    auto* cell = dynamic_cast<Cell*>(tableView->dequeueReusableCellWithIdentifier(Cell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, Cell::kReuseIdentifier);
        pushToUserHome(cell);
        pushToScopeHome(cell);
        cell->jumpToUserHome = [this](quint64 uid) { openMentionedUser(uid); };
        if (opensLinks())
            cell->jumpToUrl = [this](const QString& linkText) { openLink(linkText); };
    }
    fillCell(cell, *record);
    return cell;
}

template<typename Record, typename Cell>
void MyMessageBoxRowCellHandler<Record, Cell>::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                       const QVariant& data)
{
    const std::shared_ptr<Record> record = recordAt(data, indexPath.row());
    if (!record) {
        ZqBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    openRecord(*record);
}

template<typename Record, typename Cell>
void MyMessageBoxRowCellHandler<Record, Cell>::pushToUserHome(Cell* cell)
{
    cell->infoView()->setJumpToUserBlock([this](quint64 uid) {
        LOG_DEBUG("跳转到个人主页");
        openAvatar(uid);
    });
}

template<typename Record, typename Cell>
void MyMessageBoxRowCellHandler<Record, Cell>::pushToScopeHome(Cell* cell)
{
    cell->infoView()->setJumpToGroupBlock([this](quint64 sourceId, const QString& sourceName, qint64 sourceType) {
        openSource(sourceId, sourceName, sourceType);
    });
}

template<typename Record, typename Cell>
void MyMessageBoxRowCellHandler<Record, Cell>::openAvatar(quint64 uid)
{
    LifeSquareCommonAction::JumpToUserHome(uid, controller());
}

template<typename Record, typename Cell>
void MyMessageBoxRowCellHandler<Record, Cell>::openMentionedUser(quint64 uid)
{
    LOG_DEBUG("跳转到个人主页");
    LifeSquareCommonAction::JumpToUserHome(uid, controller());
}

template<typename Record, typename Cell>
void MyMessageBoxRowCellHandler<Record, Cell>::openSource(quint64 sourceId, const QString& sourceName, qint64 sourceType)
{
    LOG_DEBUG("跳转到小组主页");
    if (sourceType == OriginalInfo::kSourceTeam) {
        LifeSquareCommonAction::JumpToTeamHomeWithTeamId(sourceId, sourceName, controller());
        return;
    }
    // The jump screen opens the home the user's role in the community calls for.
    if (const auto square = LifeSquareContract::lifeSquareInterface())
        life_square_home::pushScreen(controller(),
                                     square->CreateJumpToCommunityHomeViewControllerWithCommunityID(sourceId, sourceName));
}

template<typename Record, typename Cell>
void MyMessageBoxRowCellHandler<Record, Cell>::openLink(const QString& linkText)
{
    if (UIViewController* page = controller())
        zq_browsable_link::openInBrowser(page, linkText);
}

template class MyMessageBoxRowCellHandler<MyReceiveMention, AtMessageCell>;
template class MyMessageBoxRowCellHandler<MyReceiveReplyAndComment, ReplyMessageCell>;
template class MyMessageBoxRowCellHandler<MyReceivePraise, PraiseMessageCell>;

// ---- Mentions ----

qreal MyMessageBoxAtCellHandler::cellHeight(const MyReceiveMention& record) const
{
    return calculateHeightCell()->calculateCellHeightWithMention(record);
}

void MyMessageBoxAtCellHandler::fillCell(AtMessageCell* cell, const MyReceiveMention& record) const
{
    cell->drawCellWithMention(record);
}

void MyMessageBoxAtCellHandler::openRecord(const MyReceiveMention& record)
{
    if (record.mentionType == MyReceiveMention::kInPost)
        openMessagePost(messageItemId(record.original), controller());
    else
        openMessageCommentReplies(messageItemId(record.original), record.floorId, controller());
}

// ---- Replies and comments ----

qreal MyMessageBoxReplyCellHandler::cellHeight(const MyReceiveReplyAndComment& record) const
{
    return calculateHeightCell()->calculateCellHeightWithReply(record);
}

void MyMessageBoxReplyCellHandler::fillCell(ReplyMessageCell* cell, const MyReceiveReplyAndComment& record) const
{
    cell->drawCellWithReply(record);
}

void MyMessageBoxReplyCellHandler::openRecord(const MyReceiveReplyAndComment& record)
{
    const quint64 commentId = record.contentType == MyReceiveReplyAndComment::kReplyToPost ? record.commentId
                                                                                           : messageItemId(record.original);
    openMessageCommentReplies(commentId, record.floorId, controller());
}

// ---- Praise ----

qreal MyMessageBoxPraiseCellHandler::cellHeight(const MyReceivePraise& record) const
{
    return calculateHeightCell()->calculateCellHeightWithReply(record);
}

void MyMessageBoxPraiseCellHandler::fillCell(PraiseMessageCell* cell, const MyReceivePraise& record) const
{
    cell->drawCellWithPraiseMessage(record);
}

void MyMessageBoxPraiseCellHandler::openRecord(const MyReceivePraise& record)
{
    openMessagePost(messageItemId(record.original), controller());
}

void MyMessageBoxPraiseCellHandler::openAvatar(quint64 uid)
{
    const auto home = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
        InterfaceFactory::kPersonalHomeInterface);
    if (home)
        life_square_home::pushScreen(controller(), home->createYbQXVwCtrlPeopleHome(uid, QString()));
}
