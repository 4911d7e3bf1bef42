#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/FlowerInfo.h"
#include "backpack/flower/FlowerMessageViewDelegate.h"

#include "user/core/DetailUserInfo.h"

#include "uikit/UIView.h"

#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QString>

#include <cstdint>

class FlowerMessageView;
class UIButton;
class UILabel;

// Told by the chat's flower strip: the idle time is over; the button was tapped; the strip took
// itself off the chat (its flower look-up failed).
class SendFlowerChatInletViewDelegate {
public:
    virtual ~SendFlowerChatInletViewDelegate() = default;
    virtual void onRemoveSendFlowerBtn() = 0;
    virtual void touchSendFlowerBtn() {}
    virtual void sendFlowerChatInletViewDidRemove() {}
};

// The flower strip of a one-to-one chat: a button with the peer's received flowers and, on the
// day's first chat with the peer, a bubble with the peer's own flower message or an invitation
// to give flowers (naming a birthday that is near). After ten idle seconds it asks its delegate
// to hide it; its bubble then goes for good. A failed look-up of the peer's flowers removes the
// strip. Main thread; the countdown runs on the shared clock.
class SendFlowerChatInletView : public UIView, private FlowerMessageViewDelegate {
public:
    static constexpr qreal kHeight = 45;
    static constexpr int kIdleSeconds = 10;
    static inline const QString kOpenChatViewRecordKey = QStringLiteral("OpenChatViewRecord");

    SendFlowerChatInletView(const QRectF& frame, std::uint64_t chatToPersonid);
    ~SendFlowerChatInletView() override;

    SendFlowerChatInletViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(SendFlowerChatInletViewDelegate* delegate) { m_delegate = delegate; } // not owned

    // Whether the current user opens a chat with the peer for the first time today; records
    // today as it answers. Kept per login user, and only today's openings are kept.
    static bool isFirstOpenChatViewCurrentDayForPerson(std::uint64_t uid);
    // "他" for 1, "她" for 2, "Ta" for any other sex code.
    static QString sexStr(std::uint32_t sex);

    void layoutViewWhenRemoveAlertView();
    void setAlertViewText(const QString& text);
    void setReceiveFlowerCount(std::int64_t count);
    void stopPlayAudioMessage();

    // The idle countdown: one tick a second; a pause holds it until goOnSendFlowerBtnTimer.
    void calculateSeccondCount();
    void resetSendFlowerBtnTimer();
    void pauseSendFlowerBtnTimer();
    void goOnSendFlowerBtnTimer();
    void deleteAllTimer();

    void netReqGetFlowerInfo();

    std::uint64_t qwUid() const { return m_qwUid; }
    UIButton* sendFlowerBtn() const { return m_sendFlowerBtn; }
    UILabel* receiveFlowerCountLabel() const { return m_receiveFlowerCountLabel; }
    FlowerMessageView* alertView() const { return m_alertView; }
    int seccondCountForSendFlowerBtnTimer() const { return m_seccondCount; }
    bool isCountingDown() const { return m_sendFlowerBtnTimer.isActive(); }
    const FlowerInfo& flowerInfo() const { return m_flowerInfo; }

private:
    void onSendFlower();
    void flowerInfoAnswered(bool success, const FlowerInfo& info);
    void showPeerBubble(const DetailUserInfoPtr& peer);
    void handleNotify_personSendFlowerInfoUpdated(const platform::Notification& notification);
    void flowerMessageViewDidBeginPlayAudioMessage(std::int64_t messageType) override;
    void flowerMessageViewDidStopPlayAudioMessage(std::int64_t messageType) override;

    const std::uint64_t m_qwUid;
    SendFlowerChatInletViewDelegate* m_delegate = nullptr; // not owned: the chat's flowers link
    UIButton* m_sendFlowerBtn;                            // owned as a subview
    UILabel* m_receiveFlowerCountLabel;                   // owned by m_sendFlowerBtn
    FlowerMessageView* m_alertView = nullptr;             // owned as a subview, until it goes
    platform::Timer m_sendFlowerBtnTimer;
    platform::Timer m_removeAlertViewTimer;
    bool m_timerValid = true;
    int m_seccondCount = 0;
    FlowerInfo m_flowerInfo;
    bool m_hasFlowerInfo = false;
    BackpackNetRequest::OperationPtr m_hoFlowerInfo;
    platform::ObserverToken m_flowerInfoObserver; // last: removed first
};
