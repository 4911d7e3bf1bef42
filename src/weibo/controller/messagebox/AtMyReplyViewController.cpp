#include "weibo/controller/messagebox/AtMyReplyViewController.h"

#include "weibo/service/MsgBoxInterface.h"

AtMyReplyViewController::AtMyReplyViewController(const QRectF& frame, UIViewController* parentVC)
    : MessageBoxReplyListViewController(frame, parentVC, &WeiboSourceInterface::getAtCommentWithIdMax, kUpdateKey,
                                        MsgBoxInterface::kAtReplyCountChanged)
{
}
