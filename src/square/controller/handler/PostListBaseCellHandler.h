#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include "uikit/UIViewController.h"

#include <QPointer>

#include <utility>

class PostListBaseCell;

// The base of the handlers of the post list screens (PostBaseViewController): wires a new post
// card's praise and comment buttons to the screen. The card's comment rows report no tap, so a
// reply is opened by the screen itself (showSecondCommentInputViewWithCommentInfo).
class PostListBaseCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    // Praise, or its withdrawal, through the screen's post service: the lists change at once and
    // the request follows; a tap while the post's praise request runs is ignored, and a failure
    // shows the service's text for a second (the service puts the lists back).
    void praiseButtonClickInCell(PostListBaseCell* cell);
    // Opens the screen's comment input aimed at the card's post.
    void firstCommentButtonClickInCell(PostListBaseCell* cell);

protected:
    // The block, run only while the screen lives: cells may outlast their table's screen. The
    // screen owns this handler, so while it lives, so does the handler.
    template<typename Block>
    auto whileShown(Block block) const
    {
        return [screen = QPointer<UIViewController>(controller()), block = std::move(block)](auto&&... args) {
            if (screen)
                block(std::forward<decltype(args)>(args)...);
        };
    }
};
