#pragma once

#include <QString>

// What a composer tells the screen that hosts it: the input panel and its tool bars, and the
// chat composer bar. The first two are required; the others do nothing unless overridden.
class ChatInputViewDelegate {
public:
    virtual ~ChatInputViewDelegate() = default;
    // The composer's top edge moved by `offset` points (positive downwards).
    virtual void chatInputViewTopChange(double offset) = 0;
    // A text to send: a piece of typed text, or "extsmiley:ID".
    virtual void chatInputViewSendMsg(const QString& text) = 0;
    virtual void chatInputViewPickPic() {}
    virtual void chatInputViewTakePic() {}
    virtual void chatInputViewErpAssignTask() {}
    virtual void chatInputViewDrawPic() {}
    virtual void chatInputViewAudioChat() {}
    virtual void chatInputViewVideoChat() {}
    virtual void chatInputViewBeginRecordAudio() {}
    virtual void chatInputViewDragOutsideRecordAudio() {}
    virtual void chatInputViewDragInsideRecordAudio() {}
    virtual void chatInputViewUpOutsideRecordAudio() {}
    virtual void chatInputViewEndRecordAudio() {}
    virtual void chatInputViewInterruptAudio() {}
    virtual void chatInputViewMoneyTransfer() {}
    virtual void chatInputViewAtFriend() {}
    virtual void chatInputViewSmiley() {}
    // The user is typing; at most once per two-second tick.
    virtual void chatInputViewTyping() {}
};
