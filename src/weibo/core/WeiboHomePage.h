#pragma once

#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>

class HTTPRequestOperation;
class UIView;
class UIViewController;

// What a user's home page asks of the microblog module: the user's microblog summary for its
// header, the user's latest microblog, the user's microblog list, the new-microblog editor, and
// the end of the home page's microblog state at logout. The module's interface object implements
// it (the page finds it through the registry's microblog slot); here each answers nothing and
// makes nothing until the microblog issues fill it. Main thread.
class WeiboHomePage {
public:
    // The text to show when it failed (empty on success), whether it succeeded, and the reply:
    // the summary ("nickName", "is_following", "fans_count", "follow_count") or the latest
    // microblog.
    using OperationBlock = std::function<void(const QString& errorText, bool success, const QVariantMap& reply)>;

    virtual ~WeiboHomePage();

    // The requests return the running request for the caller to keep and cancel, or none when
    // nothing was sent (and the block is never called).
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbHomepageInfoWithUserID(std::uint64_t /*uid*/,
                                                                                     OperationBlock /*block*/)
    {
        return nullptr;
    }
    virtual std::shared_ptr<HTTPRequestOperation> netReqEntpWbStatusWithUserID(std::uint64_t /*uid*/,
                                                                               OperationBlock /*block*/)
    {
        return nullptr;
    }
    // A new list of the user's microblogs with the frame, for the page to add (it takes it).
    virtual UIView* createWeiboListOfUser(std::uint64_t /*uid*/, const QRectF& /*frame*/) { return nullptr; }
    // A new editor of a microblog, for the caller to push (it takes it).
    virtual UIViewController* createNewWeiboEditor() { return nullptr; }
    // Drops the home page's microblog state after a logout.
    virtual void deleteHomePersonalV2Manager() {}
};
