#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/MyItemList.h"
#include "backpack/flower/SendFlowerTaskWall.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITextField.h"

#include <QPointer>

#include <optional>

class UIButton;
class UIImageView;
class UILabel;

// The send-flower wall of schoolmates: the item service's tip over the cards, and a search bar
// over the header that finds people by keyword. Opened as the points module's flower task it
// gives plain flowers through the send-flower sheet and a card opens the person's home page;
// opened from the backpack with a flower item (setFlowerItem before the view loads) it gives
// that item, at most as many as the user holds, and a card opens nothing. It keeps no record of
// what was given. Main thread.
class SendFlowerTaskViewController : public ZqBaseViewController,
                                     public SendFlowerTaskWallDelegate,
                                     public UITextFieldDelegate {
public:
    static inline const QString kTitleKey = QStringLiteral("SendFlowerTaskViewController_title");
    static constexpr qreal kTipHeight = 50;
    static constexpr qreal kTipLabelWidth = 300;

    SendFlowerTaskViewController();
    ~SendFlowerTaskViewController() override;

    const std::optional<MyItemList>& flowerItem() const { return m_flowerItem; }
    void setFlowerItem(const MyItemList& item) { m_flowerItem = item; }

    void viewDidLoad() override;
    void removeObjectsBeforeClose() override;

    // Opens the search bar over the header.
    void rightHeaderButtonClick(UIButton* button) override;
    // Searches the keyword, or closes the search while the button is in its closing mode.
    void onSearch();
    void onTextClearClick();
    void textFieldDidChange(UITextField* textField);
    bool textFieldShouldReturn(UITextField* textField) override;
    void setTip(const QString& tip);

    void viewPortraitWallDidSelect(SendFlowerTaskWall* wall, const YbQXPeoplePortraitPtr& portrait) override;
    void viewPortraitWallOnSendFlower(SendFlowerTaskWall* wall, const YbQXPeoplePortraitPtr& portrait) override;

    SendFlowerTaskWall* sendFlowerTaskWall() const { return m_sendFlowerTaskWall; }
    UIImageView* tipBgImgView() const { return m_tipBgImgView; }
    UILabel* tipLabel() const { return m_tipLabel; }
    bool isTipLoading() const { return m_hoGetFlowerTip != nullptr; }
    // The search bar's views; none before the bar is first opened.
    UIView* searchView() const { return m_searchView; }
    UITextField* searchTextField() const { return m_searchTextField; }
    UIButton* searchClearBtn() const { return m_searchClearBtn; }
    UIButton* searchBtn() const { return m_searchBtn; }
    UIImageView* searchImageView() const { return m_searchImageView; }
    bool bCancelBtn() const { return m_bCancelBtn; }

private:
    void requestTip();
    void makeSearchView();
    void setSearchButtonTitle(const QString& key);
    void releaseWall();

    std::optional<MyItemList> m_flowerItem;
    BackpackNetRequest::OperationPtr m_hoGetFlowerTip;
    // Views, owned by the screen's view.
    QPointer<SendFlowerTaskWall> m_sendFlowerTaskWall;
    QPointer<UIImageView> m_tipBgImgView;
    QPointer<UILabel> m_tipLabel;
    QPointer<UIView> m_searchView;
    QPointer<UITextField> m_searchTextField;
    QPointer<UIButton> m_searchClearBtn;
    QPointer<UIButton> m_searchBtn;
    QPointer<UIImageView> m_searchImageView;
    bool m_bCancelBtn = false;
};
