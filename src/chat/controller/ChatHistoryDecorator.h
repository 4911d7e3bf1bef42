#pragma once

#include "chat/controller/HistoryPagingDecorator.h"

// The stored history with one peer: the chat messages (types 0 and 195) counted and paged, page
// 1 also showing the application messages among the newest; clearing deletes the chat messages
// (the application messages stay). Counting starts as the view loads.
class ChatHistoryDecorator : public HistoryPagingDecorator {
public:
    explicit ChatHistoryDecorator(quint64 uid);

    quint64 uid() const { return m_uid; }
    quint32 unitId() const { return m_unitId; }
    void setUnitId(quint32 unitId) { m_unitId = unitId; }

    void rightHeaderButtonClick() override;
    // Asks before deleting the stored conversation, also when it is empty.
    void clearAllMsg();

private:
    const quint64 m_uid;
    quint32 m_unitId = 0;
};
