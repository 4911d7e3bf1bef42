#include "weibo/controller/messagebox/ReplyMyViewController.h"

#include "weibo/service/MsgBoxInterface.h"

ReplyMyViewController::ReplyMyViewController(const QRectF& frame, UIViewController* parentVC)
    : MessageBoxReplyListViewController(frame, parentVC, &WeiboSourceInterface::getCommentMeWithIdMax, kUpdateKey,
                                        MsgBoxInterface::kCommentCountChanged)
{
}
