#pragma once

#include "square/controller/handler/PostBaseCellHandler.h"

// Section 0 of the post detail: one 33-point row naming the post's community or team; a tap
// opens that scope's home. The data is the screen's post. Main thread.
class PostTopicFromCellHandler : public PostBaseCellHandler {
public:
    static constexpr qint64 kSection = 0;

    using PostBaseCellHandler::PostBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};
