#pragma once

#include "org/address_book/model/AddrBookCategoryInfo.h"

#include <QList>

#include <functional>
#include <memory>

class UIViewController;
class ZqBaseCellHandler;

// The category rows of the address-book page and the handlers that draw them.
class AddrBookCategoryConfig {
public:
    using CompleteBlock = std::function<void(const QList<AddrBookCategoryInfoPtr>& infos)>;

    // A new chain: the fans row, the seniors and juniors rows, then any category row.
    static std::unique_ptr<ZqBaseCellHandler> getCategoryCellHandlerListWithViewController(UIViewController* controller);
    // Builds the four rows (groups, public accounts, fans with the newest follower, school) on a
    // global queue, reading the message store there, and hands them to the block (when given)
    // on the main queue.
    static void getCategoryInfosWithCompleteBlock(CompleteBlock completeBlock);
    // The seniors and juniors rows are not shown: the block is never called.
    static void getStudentCategoryInfosWithCompleteBlock(CompleteBlock completeBlock);
    // The four rows, built on the caller's thread.
    static QList<AddrBookCategoryInfoPtr> categoryInfos();
};
