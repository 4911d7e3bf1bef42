#pragma once
// A screen's side of a composer: every operation it hears, one line each.

#include "richtext/input/ChatInputViewDelegate.h"

#include <QStringList>

#include <vector>

namespace inputtest {

// Offsets as a vector: comparing two empty QList<double> hands memcmp a null pointer.
inline std::vector<double> offsets(const QList<double>& list)
{
    return {list.begin(), list.end()};
}

class ComposerLog : public ChatInputViewDelegate {
public:
    QStringList calls;
    QStringList sent;
    QList<double> topChanges;

    void chatInputViewTopChange(double offset) override
    {
        topChanges << offset;
        calls << QStringLiteral("top %1").arg(offset);
    }
    void chatInputViewSendMsg(const QString& text) override
    {
        sent << text;
        calls << QStringLiteral("send");
    }
    void chatInputViewPickPic() override { calls << QStringLiteral("pickPic"); }
    void chatInputViewTakePic() override { calls << QStringLiteral("takePic"); }
    void chatInputViewErpAssignTask() override { calls << QStringLiteral("erpAssignTask"); }
    void chatInputViewDrawPic() override { calls << QStringLiteral("drawPic"); }
    void chatInputViewAudioChat() override { calls << QStringLiteral("audioChat"); }
    void chatInputViewVideoChat() override { calls << QStringLiteral("videoChat"); }
    void chatInputViewBeginRecordAudio() override { calls << QStringLiteral("beginRecord"); }
    void chatInputViewDragOutsideRecordAudio() override { calls << QStringLiteral("dragOutside"); }
    void chatInputViewDragInsideRecordAudio() override { calls << QStringLiteral("dragInside"); }
    void chatInputViewUpOutsideRecordAudio() override { calls << QStringLiteral("upOutside"); }
    void chatInputViewEndRecordAudio() override { calls << QStringLiteral("endRecord"); }
    void chatInputViewInterruptAudio() override { calls << QStringLiteral("interrupt"); }
    void chatInputViewMoneyTransfer() override { calls << QStringLiteral("moneyTransfer"); }
    void chatInputViewAtFriend() override { calls << QStringLiteral("atFriend"); }
    void chatInputViewSmiley() override { calls << QStringLiteral("smiley"); }
    void chatInputViewTyping() override { calls << QStringLiteral("typing"); }
};

} // namespace inputtest
