#pragma once

#include "weibo/view/BaseWeiboCell.h"

#include "uikit/NSIndexPath.h"
#include "uikit/UIViewController.h"

#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <memory>

class UITableView;
class UITableViewCell;

// A link of the microblog's chain of cell handlers: a list hands each row's data (a topic, a
// comment or a praise) to the head; a handler that serves the row measures or builds its card,
// any other passes the call to its successor. The handler that builds a card wires its taps to
// its own actions, which open screens from `parentVC`. The base ends every chain: a blank cell
// of height 0. Main thread.
class BaseWeiboCellHandler : public BaseWeiboCellDelegate, public std::enable_shared_from_this<BaseWeiboCellHandler> {
public:
    BaseWeiboCellHandler() = default;
    virtual ~BaseWeiboCellHandler() = default;
    BaseWeiboCellHandler(const BaseWeiboCellHandler&) = delete;
    BaseWeiboCellHandler& operator=(const BaseWeiboCellHandler&) = delete;

    // Cancels the praise requests still running; nothing in the base.
    virtual void stopAllPraiseSession() {}
    virtual double cellHeightForWeiboCell(const QVariant& data);
    virtual UITableViewCell* cellRowForWeiboCell(const QVariant& data, UITableView* tableView, const NSIndexPath& indexPath);

    // The user's home page.
    void onAvatarClick(const YbQXEntpWeiboV2UserPtr& user);
    // The topic's detail page; nothing for a topic not on the server.
    void onTopicClick(const YbQXEntpWeiboV2TopicPtr& topic);

    void topicButtonDidClick(BaseWeiboCell* cell, const std::shared_ptr<STTopicElement>& element) override;
    void atFriendButtonDidClick(BaseWeiboCell* cell, const std::shared_ptr<STAtFriendElement>& element) override;
    // The in-app browser for a web address; an address of another scheme opens nothing.
    void linkButtonDidClick(BaseWeiboCell* cell, const std::shared_ptr<STLinkElement>& element) override;

    const std::shared_ptr<BaseWeiboCellHandler>& successor() const { return m_successor; }
    void setSuccessor(std::shared_ptr<BaseWeiboCellHandler> successor) { m_successor = std::move(successor); }
    // Not owned: the screen the rows open their screens from.
    UIViewController* parentVC() const { return m_parentVC; }
    void setParentVC(UIViewController* parentVC) { m_parentVC = parentVC; }

    // The address a link's text opens: the text itself for http and https, "http://" before a
    // bare address; none for any other scheme, which the in-app browser (with its script
    // bridge) must never load.
    static std::optional<QUrl> webAddressOfLink(const QString& linkText);

protected:
    // Pushes the screen from `parentVC`; a screen that is not made, or no parent, pushes nothing.
    void push(UIViewController* screen, bool animated = true) const;
    void openBrowser(const QString& linkText) const;
    // A card of the identifier from the table, else a new one of the class delegating to this
    // handler.
    template<typename Cell>
    Cell* dequeueOrMakeCell(UITableView* tableView, const QString& identifier)
    {
        if (auto* cell = dynamic_cast<Cell*>(dequeueCell(tableView, identifier)))
            return cell;
        auto* cell = ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, identifier);
        cell->setDelegate(this);
        return cell;
    }
    // The avatar and the quoted microblog of a box row open the home page and the detail page.
    void wireAvatarAndTopic(BaseWeiboCell* cell);
    // A weak reference to this handler, of the type of its caller, for the cards' blocks.
    template<typename Handler>
    std::weak_ptr<Handler> weakSelf(Handler* self)
    {
        return std::static_pointer_cast<Handler>(self->shared_from_this());
    }

private:
    static UITableViewCell* dequeueCell(UITableView* tableView, const QString& identifier);

    std::shared_ptr<BaseWeiboCellHandler> m_successor;
    QPointer<UIViewController> m_parentVC;
};

using BaseWeiboCellHandlerPtr = std::shared_ptr<BaseWeiboCellHandler>;
