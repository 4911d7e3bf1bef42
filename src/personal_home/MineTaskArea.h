#pragma once

#include "platform/Installable.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class UIViewController;
class ZqBaseCellHandler;

// The login user's task row on the me tab: the cell-handler chain that serves the me screen's
// table and the request of the record it shows, both from the points module, which installs
// the maker at start-up; until then the table has no row. Main thread.
class MineTaskArea : public platform::Installable<MineTaskArea> {
public:
    // Asks for the login user's task record; a request still running when it ends calls nothing.
    class Loader {
    public:
        virtual ~Loader() = default;
        // The record, wrapped as the chain's data, to `success`; the user text of a failure
        // to `failure`. Both on the main queue.
        virtual void getMyTaskInfo(std::function<void(const QVariant& record)> success,
                                   std::function<void(const QString& message)> failure) = 0;
    };

    virtual ~MineTaskArea() = default;
    // The chain answering the me screen's table, with `mine` as its controller; none by default.
    virtual std::unique_ptr<ZqBaseCellHandler> createCellHandler(UIViewController* /*mine*/) { return nullptr; }
    // A loader of the record, owned by the me screen; none by default.
    virtual std::unique_ptr<Loader> createLoader() { return nullptr; }
};
