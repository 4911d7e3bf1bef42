#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

class PostBaseCell;

// The base of the handlers that show one post or comment in the post detail and the comment
// screens: neutral answers, and the plain post cell its subclasses share.
class PostBaseCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView*, qint64, const QVariant&) override { return 0; }
    double heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) override { return 0; }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) override {}

    // A free "PostBaseCell" of the table, or a new one with that reuse identifier.
    static PostBaseCell* cellRowForPostCell(UITableView* tableView, const NSIndexPath& indexPath);
};
