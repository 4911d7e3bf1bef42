#include "weibo/handler/TextWeiboCellHandler.h"

#include "weibo/detail/WeiboScreens.h"
#include "weibo/view/TextWeiboCell.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

TextWeiboCellHandler::TextWeiboCellHandler()
    : m_textCellForHeight(ZqBaseTableViewCell::create<TextWeiboCell>(UITableViewCellStyle::Default, QStringLiteral("TextCellForHeight")))
{
}

TextWeiboCellHandler::~TextWeiboCellHandler()
{
    stopAllPraiseSession();
}

bool TextWeiboCellHandler::isCardOf(const YbQXEntpWeiboV2Topic& topic, bool forward, bool withPictures)
{
    if (topic.category == YbQXEntpWeiboV2Topic::kCategoryRanking)
        return false;
    if (!forward) {
        if (topic.type != YbQXEntpWeiboV2Topic::kTypeFirst)
            return false;
        return withPictures == !topic.arrImage.value_or(QList<YbQXEntpWeiboV2ImagePtr>()).isEmpty();
    }
    if (topic.type != QStringLiteral("forward"))
        return false;
    const bool rootHasPictures = topic.rootTopic && !topic.rootTopic->arrImage.value_or(QList<YbQXEntpWeiboV2ImagePtr>()).isEmpty();
    return withPictures == rootHasPictures;
}

bool TextWeiboCellHandler::servesTopic(const YbQXEntpWeiboV2Topic& topic) const
{
    return isCardOf(topic, false, false);
}

QString TextWeiboCellHandler::reuseIdentifier() const
{
    return TextWeiboCell::kReuseIdentifier;
}

TextWeiboCell* TextWeiboCellHandler::makeCell() const
{
    return ZqBaseTableViewCell::create<TextWeiboCell>(UITableViewCellStyle::Default, TextWeiboCell::kReuseIdentifier);
}

double TextWeiboCellHandler::cellHeightForWeiboCell(const QVariant& data)
{
    measuringCell()->setCellLocation(m_cellLocation);
    const auto topic = data.value<YbQXEntpWeiboV2TopicPtr>();
    if (!topic || !servesTopic(*topic))
        return successor() ? successor()->cellHeightForWeiboCell(data) : 0;
    if (m_cellLocation == TextWeiboCell::Detail) {
        if (!cachesDetailHeight())
            return measuringCell()->cellHeightForWeiboCell(data);
        if (topic->fTVCellDetailHeight == 0)
            topic->fTVCellDetailHeight = measuringCell()->cellHeightForWeiboCell(data);
        return topic->fTVCellDetailHeight;
    }
    if (topic->fTVCellHeight != 0)
        return topic->fTVCellHeight;
    const double height = measuringCell()->cellHeightForWeiboCell(data);
    // The read line grows the card once the topic is read; until then it is measured afresh.
    if (topic->tid != 0 && topic->glances != 0)
        topic->fTVCellHeight = height;
    return height;
}

UITableViewCell* TextWeiboCellHandler::cellRowForWeiboCell(const QVariant& data, UITableView* tableView, const NSIndexPath& indexPath)
{
    const auto topic = data.value<YbQXEntpWeiboV2TopicPtr>();
    if (!topic || !servesTopic(*topic))
        return successor() ? successor()->cellRowForWeiboCell(data, tableView, indexPath)
                           : BaseWeiboCellHandler::cellRowForWeiboCell(data, tableView, indexPath);
    auto* cell = tableView ? dynamic_cast<TextWeiboCell*>(tableView->dequeueReusableCellWithIdentifier(reuseIdentifier())) : nullptr;
    if (!cell) {
        cell = makeCell();
        cell->setDelegate(this);
    }
    cell->setCellLocation(m_cellLocation);
    cell->drawCellWithData(data);
    wireBlocks(cell, tableView, indexPath);
    return cell;
}

void TextWeiboCellHandler::wireBlocks(TextWeiboCell* cell, UITableView* tableView, const NSIndexPath& indexPath)
{
    const std::weak_ptr<TextWeiboCellHandler> weak = weakSelf(this);
    const bool detail = m_cellLocation == TextWeiboCell::Detail;
    cell->onAvatarClick = nullptr;
    if (m_cellLocation != TextWeiboCell::PersonalHome) {
        cell->onAvatarClick = [weak](const YbQXEntpWeiboV2UserPtr& user) {
            if (const auto self = weak.lock())
                self->onAvatarClick(user);
        };
    }
    const auto forward = [weak](void (TextWeiboCellHandler::*action)(const YbQXEntpWeiboV2TopicPtr&)) {
        return [weak, action](const YbQXEntpWeiboV2TopicPtr& topic) {
            if (const auto self = weak.lock())
                ((*self).*action)(topic);
        };
    };
    cell->onLongPressBlock = detail ? forward(&TextWeiboCellHandler::onLongPress) : TextWeiboCell::TopicBlock();
    cell->onTopicClick = detail ? TextWeiboCell::TopicBlock() : forward(&TextWeiboCellHandler::onTopicClick);
    cell->onReportClickBlock = detail ? TextWeiboCell::TopicBlock() : forward(&TextWeiboCellHandler::onReportClick);
    cell->onForwardClickBlock = detail ? TextWeiboCell::TopicBlock() : forward(&TextWeiboCellHandler::onForwardClick);
    cell->onReplayClickBlock = detail ? TextWeiboCell::TopicBlock() : forward(&TextWeiboCellHandler::onReplayClick);
    cell->addOrDelPraiseClickBlock = TextWeiboCell::TopicBlock();
    if (!detail) {
        const QPointer<UITableView> table = tableView;
        cell->addOrDelPraiseClickBlock = [weak, table, indexPath](const YbQXEntpWeiboV2TopicPtr& topic) {
            if (const auto self = weak.lock())
                self->addOrDelPraiseClick(topic, table, indexPath);
        };
    }
    wireOwnBlocks(cell);
}

void TextWeiboCellHandler::onReportClick(const YbQXEntpWeiboV2TopicPtr& topic)
{
    if (m_cellLocation != TextWeiboCell::FriendCircle)
        return;
    if (auto* receiver = dynamic_cast<WeiboReportReceiver*>(parentVC()))
        receiver->onReportClick(topic);
}

void TextWeiboCellHandler::onLongPress(const YbQXEntpWeiboV2TopicPtr&)
{
    UIViewController* parent = parentVC();
    if (!parent)
        return;
    // The detail page, as the sheet's delegate, copies the text at the copy button (index 0).
    auto* sheet = new UIActionSheet(QString(), dynamic_cast<UIActionSheetDelegate*>(parent),
                                    platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                                    platform::localizedString(QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Copy")));
    sheet->setTag(kCopySheetTag);
    sheet->showInView(parent->view());
}

void TextWeiboCellHandler::onForwardClick(const YbQXEntpWeiboV2TopicPtr& topic)
{
    push(WeiboScreens::shared().editor(kEditorForward, topic, nullptr, nullptr));
}

void TextWeiboCellHandler::onReplayClick(const YbQXEntpWeiboV2TopicPtr& topic)
{
    if (!topic)
        return;
    if (topic->replys < 1)
        push(WeiboScreens::shared().editor(kEditorComment, topic, nullptr, nullptr));
    else
        push(WeiboScreens::shared().detailPage(topic, true));
}

void TextWeiboCellHandler::addOrDelPraiseClick(const YbQXEntpWeiboV2TopicPtr& topic, UITableView*, const NSIndexPath&)
{
    if (!topic || m_dictPraiseOperation.contains(topic->tid))
        return;
    const quint64 tid = topic->tid;
    const bool isAdd = topic->praised == 0;
    const std::weak_ptr<TextWeiboCellHandler> weak = weakSelf(this);
    // The source has moved the praise count of every copy of the topic by the time the block runs.
    const std::weak_ptr<YbQXEntpWeiboV2Topic> praisedTopic = topic;
    WeiboSourceInterface::OperationPtr operation = WeiboSourceInterface::setPraiseAddOrDelWithTid(
        tid, isAdd, [weak, tid, isAdd, praisedTopic](const auto&, const QString& errorText, bool success, const QVariant&) {
            const auto self = weak.lock();
            if (!self)
                return;
            self->m_dictPraiseOperation.remove(tid);
            if (!success) {
                NotifyHUD::presentErrorNotify(platform::format(u"%@", errorText));
                return;
            }
            if (const auto shown = praisedTopic.lock(); shown && isAdd)
                self->showWeiboPraiseTipView(shown->praises);
        });
    if (operation)
        m_dictPraiseOperation.insert(tid, std::move(operation));
}

void TextWeiboCellHandler::showWeiboPraiseTipView(qint64 praises)
{
    QString key;
    if (praises == TextWeiboCell::kSilverPraises)
        key = QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Title_SilverPraise");
    else if (praises == TextWeiboCell::kGoldPraises)
        key = QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Title_GoldPraise");
    else if (praises == TextWeiboCell::kDiamondPraises)
        key = QStringLiteral("YbQXVwCtrlFriendCircleView_lb_Title_DiamondPraise");
    if (!key.isEmpty())
        NotifyHUD::presentHintNotify(platform::localizedString(key));
}

void TextWeiboCellHandler::stopAllPraiseSession()
{
    const auto running = std::exchange(m_dictPraiseOperation, {});
    for (const WeiboSourceInterface::OperationPtr& operation : running)
        operation->cancel();
}
