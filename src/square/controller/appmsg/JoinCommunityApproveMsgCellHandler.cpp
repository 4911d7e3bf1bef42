#include "square/controller/appmsg/JoinCommunityApproveMsgCellHandler.h"

#include "square/service/group/GroupService.h"

#include "app_center/msgcell/AppMsgScreen.h"
#include "message/ChatMsg.h"
#include "message/content/MessageContentCommunity.h"
#include "message/db/MsgDao.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/view/AvatarWithUid.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"
#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

JoinCommunityApproveMsgCellHandler::JoinCommunityApproveMsgCellHandler(std::unique_ptr<AppMsgCellHandler> successor)
    : AppMsgCellHandler(std::move(successor)), m_service(ZqBaseService::create<GroupService>())
{
}

JoinCommunityApproveMsgCellHandler::~JoinCommunityApproveMsgCellHandler()
{
    if (m_reasonAlert)
        m_reasonAlert->setDelegate(nullptr);
}

std::shared_ptr<MessageContentJoinCommunityApprove> JoinCommunityApproveMsgCellHandler::requestOf(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<MessageContentJoinCommunityApprove>(message->content) : nullptr;
}

double JoinCommunityApproveMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    const auto request = requestOf(message);
    if (!request)
        return AppMsgCellHandler::cellHeightForMessage(message);
    return ApplyJoinCommunityMsgCell::cellHeightForSTDocument(request->document());
}

UITableViewCell* JoinCommunityApproveMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    const auto request = requestOf(message);
    if (!request)
        return AppMsgCellHandler::cellRowForMessage(message, tableView);
    auto* cell = dynamic_cast<ApplyJoinCommunityMsgCell*>(
        tableView->dequeueReusableCellWithIdentifier(ApplyJoinCommunityMsgCell::kReuseIdentifier));
    if (!cell) {
        cell = new ApplyJoinCommunityMsgCell(UITableViewCellStyle::Default, ApplyJoinCommunityMsgCell::kReuseIdentifier);
        cell->setBackgroundColor(Qt::transparent);
        cell->setDelegate(this);
    }
    setAvatarWithUid(cell->avatarImageView(), request->userId);
    cell->nameLabel()->setText(request->userName);
    cell->setDocument(request->document());
    cell->setUid(request->userId);
    cell->setMsg(message);
    cell->setButtonStateWithOperateState(request->state);
    return cell;
}

void JoinCommunityApproveMsgCellHandler::onReceiveWithMsg(const MsgBasePtr& message)
{
    decide(message, true, QStringLiteral(""));
}

void JoinCommunityApproveMsgCellHandler::onRefuseWithMsg(const MsgBasePtr& message)
{
    m_curOperateMsg = message;
    if (m_reasonAlert) {
        m_reasonAlert->setDelegate(nullptr);
        m_reasonAlert->dismissAlertView();
    }
    auto* alert = new CAlertView(kReasonTitle, QStringLiteral(""), QStringLiteral(""));
    alert->setPlaceholder(kReasonPlaceholder);
    alert->setDelegate(this);
    m_reasonAlert = alert;
    alert->show();
}

void JoinCommunityApproveMsgCellHandler::alertCallBack(QVariantMap& result)
{
    if (result.value(QStringLiteral("clickIndex")).toLongLong() != 0)
        return;
    decide(m_curOperateMsg, false, result.value(QStringLiteral("strMsg")).toString());
}

void JoinCommunityApproveMsgCellHandler::onClickAvatarWithUid(quint64 uid)
{
    const auto home =
        InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(InterfaceFactory::kPersonalHomeInterface);
    if (home && controller())
        pushFromController(home->createYbQXVwCtrlPeopleHome(uid, QStringLiteral("")));
}

void JoinCommunityApproveMsgCellHandler::decide(const MsgBasePtr& message, bool approve, const QString& reason)
{
    const auto request = requestOf(message);
    if (!request)
        return;
    ProgressHUDExtOverlay::instance().showWithLabel(true, kRequestingText, QStringLiteral(""));
    const std::weak_ptr<int> life = m_life;
    m_service->approvalJoinCommunityWithId(
        request->objectId, request->userId, approve, reason,
        [this, life, message, approve] {
            if (life.expired())
                return;
            ProgressHUDExtOverlay::instance().hide(true);
            saveApproveState(approve ? Accepted : Refused, message);
            reloadTable();
        },
        [this, life, message](const platform::Error& error) {
            if (life.expired())
                return;
            ProgressHUDExtOverlay::instance().hide(true);
            decisionFailed(error, message);
        });
}

void JoinCommunityApproveMsgCellHandler::decisionFailed(const platform::Error& error, const MsgBasePtr& message)
{
    const QVariant business = error.userInfo.value(ForumNetErrorResponseKey);
    if (!business.isValid()) {
        ProgressHUDExt::instance().show(true, requestErrorDisplayMessage(error));
        return;
    }
    // Another manager (or this user elsewhere) decided first: the request is settled either way.
    if (business.value<ForumBussinesErrorInfo>().code == kDecidedAlreadyCode) {
        saveApproveState(DecidedAlready, message);
        reloadTable();
    }
}

bool JoinCommunityApproveMsgCellHandler::saveApproveState(qint64 state, const MsgBasePtr& message)
{
    const auto request = requestOf(message);
    if (!request)
        return false;
    const std::optional<QString> text = joinCommunityApproveTextWithState(message->text, state);
    if (!text) {
        LOG_WARN("The join request of row %llu is no XML this client reads; its state %lld stays unwritten",
                 message->dbId, state);
        return false;
    }
    message->text = *text;
    request->state = state;
    const auto stored = std::dynamic_pointer_cast<ChatMsg>(message);
    if (!stored)
        return true;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [stored] {
        if (!MsgDao::instance().updateChatMsg(*stored))
            LOG_ERROR("The decided join request of row %llu could not be stored", stored->dbId);
    });
    return true;
}

void JoinCommunityApproveMsgCellHandler::reloadTable()
{
    if (AppMsgScreen* screen = controller())
        if (UITableView* table = screen->tableView())
            table->reloadData();
}
