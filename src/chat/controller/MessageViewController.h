#pragma once

#include "chat/controller/CellHandler.h"
#include "chat/controller/MessageDecorator.h"
#include "chat/view/AudioPlayerModelView.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "message/MsgBaseUtil.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QPointer>

#include <functional>
#include <memory>

class ImagesFalling;

// The one screen of every conversation kind. It owns the table, the row list behind it and the
// ornaments of its header; what it shows and how it reacts comes from a decorator chain (list,
// conversation, input) and a cell-handler chain (rows) that the chat-screen factory builds for
// each kind of screen. Main thread only.
class MessageViewController : public ZqBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    // Whether a birthday text falls in the reminder range; answers false until a birthday
    // module installs its own judge.
    using BirthdayRangeJudge = std::function<bool(const QString& birthday)>;
    static void setBirthdayRangeJudge(BirthdayRangeJudge judge);

    // Rows taller than the cell for the sender's name above a group message.
    static constexpr double kSenderNameHeight = 30;
    static constexpr double kTimeRowHeight = 20;

    MessageViewController();
    ~MessageViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didMoveToParentViewController(UIViewController* parent) override;
    void rightHeaderButtonClick(UIButton* button) override;
    // What is typed in the input stays as the conversation's draft for its next opening.
    bool keepsTypedTextOnLeaving() const override { return true; }

    // Table scroll events go to the decorator chain only.
    void scrollViewWillBeginDragging(UIScrollView* s) override;
    void scrollViewDidScroll(UIScrollView* s) override;
    void scrollViewDidEndDecelerating(UIScrollView* s) override;
    void scrollViewDidEndDragging(UIScrollView* s, bool willDecelerate) override;
    void scrollViewDidScrollToTop(UIScrollView* s) override;

    int numberOfSectionsInTableView(UITableView*) override { return 1; }
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // Falling images for a birthday wish or flowers in a new or unread message's text.
    void ifCakeFallWithMsgStr(const QString& text);
    // The image names a text starts falling: seven for a birthday wish, three for flowers.
    static QStringList fallingImageNamesForText(const QString& text);
    void setTitleUserBirthday(const QString& birthday);
    void updateMutlpoint(qint32 loginKind, quint64 statusType);

    MsgDisplayList& arrChatMsg() { return m_arrChatMsg; }
    UITableView* tableView() const { return m_tableView; }
    UILabel* lblLV() const { return m_lblLV; }
    UIImageView* iconBirthday() const { return m_iconBirthday; }
    UIImageView* iconAudioTelReceiver() const { return m_iconAudioTelReceiver; }
    AudioPlayerModelView* audioPlayerModelView() const { return m_audioPlayerModelView; }
    qint32 currentMutlPoint() const { return m_currentMutlPoint; }
    void setCurrentMutlPoint(qint32 kind) { m_currentMutlPoint = kind; }
    CellHandler* cellHandler() const { return m_cellHandler.get(); }
    void setCellHandler(std::unique_ptr<CellHandler> handler) { m_cellHandler = std::move(handler); }
    MessageDecorator* imDecoratorController() const { return m_imDecoratorController.get(); }
    void setImDecoratorController(std::shared_ptr<MessageDecorator> decorator) { m_imDecoratorController = std::move(decorator); }
    quint64 contentType() const { return m_contentType; }
    void setContentType(quint64 type) { m_contentType = type; }
    ImagesFalling* imagesFalling();
    // A history screen offers no resend.
    bool isHistoryScreen() const { return m_historyScreen; }
    void setHistoryScreen(bool history) { m_historyScreen = history; }

private:
    void layoutBirthdayIcon();

    MsgDisplayList m_arrChatMsg;
    QPointer<UITableView> m_tableView;             // owned by the screen's view
    QPointer<UILabel> m_lblLV;                     // owned by the header
    QPointer<UIImageView> m_iconBirthday;          // owned by the header
    QPointer<UIImageView> m_iconAudioTelReceiver;  // owned by the header
    QPointer<AudioPlayerModelView> m_audioPlayerModelView; // owned by the screen's view
    qint32 m_currentMutlPoint = 0;
    std::unique_ptr<CellHandler> m_cellHandler;
    std::shared_ptr<MessageDecorator> m_imDecoratorController;
    quint64 m_contentType = 0;
    std::unique_ptr<ImagesFalling> m_imagesFalling;
    bool m_historyScreen = false;
};
