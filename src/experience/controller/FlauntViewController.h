#pragma once

#include "experience/model/FlauntInfo.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIImage.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;

// The show-off card laid over the task home as a child screen: under a ribbon the user's level
// in a star, the server's summary, how far the user is ahead of the others and up to four
// classmates, while two flowers fly across. Its buttons share a picture of the task home as it
// shows the card: into a chat or group picked in the address book, or into the microblog
// editor; either closes the card, as its close button does. A classmate opens that classmate's
// home page over it.
//
// The host sets the record and the picture maker before the view loads. Main thread.
class FlauntViewController : public ZqBaseViewController {
public:
    // A picture of the host screen's rectangle (in points), as it is drawn now.
    using CutScreenBlock = std::function<UIImage(const QRectF& rect)>;

    static constexpr int kClassmateSlots = 4;
    static constexpr int kAvatarTag = 100;
    static constexpr int kNameTag = 200;
    // How much lower and (twice that) shorter the card is without classmates.
    static constexpr double kNoClassmatesMove = 52;
    static constexpr double kFlightSeconds = 5;

    FlauntViewController();
    ~FlauntViewController() override;

    void setFlauntInfo(std::shared_ptr<FlauntInfo> info) { m_flauntInfo = std::move(info); }
    const std::shared_ptr<FlauntInfo>& flauntInfo() const { return m_flauntInfo; }
    void setCutScreenBlock(CutScreenBlock block) { m_cutScreenBlock = std::move(block); }

    void viewDidLoad() override;

    // The classmate whose avatar (or slot) carries `tag` opens their home page.
    void jumpToHome(int tag);
    void sendToFriend();
    void sendToWeibo();
    void closeSelf();

    QRectF cutRect() const { return m_cutRect; }
    double moveHeight() const { return m_moveHeight; }
    UIImageView* cardView() const { return m_cardView; }
    UILabel* tipLabel() const { return m_tipLabel; }
    UILabel* degreeLabel() const { return m_degreeLabel; }
    UIImageView* avatarBgView() const { return m_avatarBgView; }
    UILabel* exceedLabel() const { return m_exceedLabel; }
    const QList<UIView*>& avatarArray() const { return m_avatarArray; }
    UIButton* sendToFriendButton() const { return m_sendToFriendButton; }
    UIButton* sendToWeiboButton() const { return m_sendToWeiboButton; }
    UIButton* closeButton() const { return m_closeButton; }
    // The two flowers while they fly; none once the flight is over.
    QList<UIImageView*> flowers() const;

protected:
    void initContentView() override;

private:
    void initBgViewOnView(UIView* card);
    void initContentViewOnView(UIView* card);
    void initExceedView(UIView* strip);
    void flowerAnimation();
    void setupMsgWithInfo(const FlauntInfo& info);
    UIImage screenPicture() const;

    std::shared_ptr<FlauntInfo> m_flauntInfo;
    CutScreenBlock m_cutScreenBlock;
    QRectF m_cutRect;
    double m_moveHeight = 0;

    // All owned by view() or by the card inside it.
    UIImageView* m_cardView = nullptr;
    UILabel* m_tipLabel = nullptr;
    UILabel* m_degreeLabel = nullptr;
    UIImageView* m_avatarBgView = nullptr;
    UILabel* m_exceedLabel = nullptr;
    QList<UIView*> m_avatarArray;
    UIButton* m_sendToFriendButton = nullptr;
    UIButton* m_sendToWeiboButton = nullptr;
    UIButton* m_closeButton = nullptr;
    QList<QPointer<UIImageView>> m_flowers; // owned by view() until the flight ends
};
