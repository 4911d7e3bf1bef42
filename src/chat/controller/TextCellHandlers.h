#pragma once

#include "chat/controller/CellHandler.h"

// The typing row: 70 points high.
class TypingCellHandler : public CellHandler {
public:
    static constexpr double kTypingRowHeight = 70;
    using CellHandler::CellHandler;
    double cellHeightForMessage(const MsgBasePtr& message) override;
};

// Plain-text records: their bubble's height plus the row's margin.
class PlainTextCellHandler : public CellHandler {
public:
    using CellHandler::CellHandler;
    double cellHeightForMessage(const MsgBasePtr& message) override;
};
