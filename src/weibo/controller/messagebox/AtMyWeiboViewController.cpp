#include "weibo/controller/messagebox/AtMyWeiboViewController.h"

#include "weibo/handler/ForwardPictureWeiboCellHandler.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/MsgBoxInterface.h"
#include "weibo/view/TextWeiboCell.h"

#include <algorithm>

namespace {

using TopicList = QList<YbQXEntpWeiboV2TopicPtr>;

const TopicList* mentionList()
{
    const auto& box = CurWeiboInfo::instance().arrMessageBoxWeibo;
    return box ? &*box : nullptr;
}

} // namespace

AtMyWeiboViewController::AtMyWeiboViewController(const QRectF& frame, UIViewController* parentVC)
    : MessageBoxListViewController(frame, parentVC, kUpdateKey, MsgBoxInterface::kAtWeiboCountChanged)
{
}

AtMyWeiboViewController::~AtMyWeiboViewController()
{
    willDismissModalViewController();
}

qsizetype AtMyWeiboViewController::entryCount() const
{
    const TopicList* list = mentionList();
    return list ? list->size() : 0;
}

QVariant AtMyWeiboViewController::entryAt(qsizetype row) const
{
    const TopicList* list = mentionList();
    return list && row >= 0 && row < list->size() ? QVariant::fromValue(list->at(row)) : QVariant();
}

void AtMyWeiboViewController::clearEntries()
{
    if (auto& box = CurWeiboInfo::instance().arrMessageBoxWeibo)
        box->clear();
}

void AtMyWeiboViewController::creatWeiboCellHeadler()
{
    auto text = std::make_shared<TextWeiboCellHandler>();
    auto picture = std::make_shared<PictureWeiboCellHandler>();
    auto forwardText = std::make_shared<ForwardTextWeiboCellHandler>();
    auto forwardPicture = std::make_shared<ForwardPictureWeiboCellHandler>();
    for (TextWeiboCellHandler* handler : std::initializer_list<TextWeiboCellHandler*>{text.get(), picture.get(), forwardText.get(), forwardPicture.get()})
        handler->setCellLocation(TextWeiboCell::MentionsMe);
    setHandlerChain(forwardPicture);
    forwardText->setParentVC(parentVC());
    forwardText->setSuccessor(forwardPicture);
    picture->setParentVC(parentVC());
    picture->setSuccessor(forwardText);
    text->setParentVC(parentVC());
    text->setSuccessor(picture);
    setCellHandler(text);
}

void AtMyWeiboViewController::triggerTopicWork()
{
    const QPointer<AtMyWeiboViewController> guard(this);
    const quint64 idMax = weiboMaxTid();
    setHoWeiboTopic(WeiboSourceInterface::getAtTopicWithIdMax(
        idMax, kPageSize, [guard, idMax](const auto&, const QString& errorText, bool success, const QVariant&) {
            if (guard)
                guard->pageAnswered(idMax, errorText, success);
        }));
}

void AtMyWeiboViewController::pageAnswered(quint64 idMax, const QString& errorText, bool success)
{
    setHoWeiboTopic(nullptr);
    if (success) {
        if (idMax == 0)
            markNewestPageRead();
        // The block hands over the whole list; the page is what lies below the cursor.
        const TopicList* list = mentionList();
        const qsizetype pageSize = !list ? 0
                                   : idMax == 0
                                       ? list->size()
                                       : std::count_if(list->cbegin(), list->cend(), [idMax](const YbQXEntpWeiboV2TopicPtr& topic) {
                                             return topic && quint64(topic->sortId) < idMax;
                                         });
        refreshFooterAfterPage(pageSize);
        if (list && !list->isEmpty())
            setWeiboMaxTid(quint64(list->constLast()->sortId));
    } else {
        showPageFailure(errorText);
    }
    finishAnswer();
}

void AtMyWeiboViewController::handleNotify(const platform::Notification&)
{
    tableView()->reloadData();
    showOrHideNoWeiboTipView();
}

YbQXEntpWeiboV2TopicPtr AtMyWeiboViewController::topicOfEntry(const QVariant& entry) const
{
    return entry.value<YbQXEntpWeiboV2TopicPtr>();
}
