#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"
#include "backpack/appmsg/FlowerShower.h"

// The link of the plain flower notices (no giver): the base draws them as ordinary application
// rows; selecting one of type 2 lets flowers fall over the screen. Every other selection goes to
// the successor. Main thread.
class SendFlowerDefaultMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;

    void didSelectRow(const MsgBasePtr& message) override;

    void fallFlower() { m_shower.fallFlower(controller()); }
    ImagesFalling* imagesFalling() const { return m_shower.imagesFalling(); }

protected:
    // The plain notices are rich-text rows, drawn by the base.
    bool servesRichTextRows() const override { return true; }

private:
    FlowerShower m_shower;
};
