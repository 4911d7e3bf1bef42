#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include <QRectF>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class UIView;
class UIViewController;

// What a user's home page asks of the microblog module: the user's home summary (a
// YbQXPeopleHomePageInfoPtr), the follow relation with the login user (a qint64, 0 to 3), the
// mark of a visit, the daily sign-in for coins (a YbQXPeopleSignResultPtr), the user's microblog
// list, the new-microblog editor, the topic-tag manager, and dropping the personal request
// manager after a logout. The module's interface object implements it (the page finds it
// through the registry's microblog slot); here each answers nothing and makes nothing, for a
// module that lacks it. Blocks run on the main queue with (operation, message, success,
// result), the message "" on success. Main thread.
class WeiboHomePage {
public:
    using OperationPtr = HTTPRequestOperation::Ptr;
    using OperationBlock = std::function<void(const OperationPtr& operation, const QString& message, bool success,
                                              const QVariant& result)>;

    virtual ~WeiboHomePage();

    // The requests return the running request for the caller to keep and cancel, or none when
    // nothing was sent (and the block is never called).
    virtual OperationPtr netReqEntpWbHomepageInfoWithUserID(quint64 /*uid*/, OperationBlock /*block*/) { return {}; }
    virtual OperationPtr netReqEntpWbStatusWithUserID(quint64 /*uid*/, OperationBlock /*block*/) { return {}; }
    virtual OperationPtr netReqEntpWbMarkVisitHomepageWithUserID(quint64 /*uid*/, OperationBlock /*block*/) { return {}; }
    virtual OperationPtr netReqEntpWbSignWithOperationBlock(OperationBlock /*block*/) { return {}; }
    // A new list of the user's microblogs with the frame, for the page to embed as its child
    // screen; `parent` (the page) pushes the screens the list opens. The list shows `header`
    // (the page's own top part, which it takes) above its rows, so both scroll as one table.
    virtual UIViewController* createWeiboListOfUser(std::uint64_t /*uid*/, const QRectF& /*frame*/, UIViewController* /*parent*/,
                                                    UIView* /*header*/)
    {
        return nullptr;
    }
    // A new editor of a microblog and a new manager of the user's topic tags, for the caller to
    // push (it takes them).
    virtual UIViewController* createWeiBoEditorInPersonalHome() { return nullptr; }
    virtual UIViewController* createWeiBoThemeSelectController() { return nullptr; }
    // Drops the home page's microblog state after a logout.
    virtual void deleteHomePersonalV2Manager() {}
};
