#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include "platform/NotificationCenter.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include <QPointer>
#include <QStringList>

class UIButton;

// The editor's topic screen reports the picked topic, written between two "#".
class TagSelectViewControllerDelegate {
public:
    virtual ~TagSelectViewControllerDelegate() = default;
    virtual void didSelectTheWeiboTag(const QString& tag) = 0;
};

// The user's topics, most recent first (the recommended ones until the user has a list of their
// own), with an add bar above them and a swipe delete. A tap hands the topic to the delegate,
// moves it to the top and closes the screen. Every change is stored when the screen closes.
// Main thread.
class TagSelectViewController : public ZqBaseViewController,
                                protected UITableViewDataSource,
                                protected UITableViewDelegate,
                                private UITextFieldDelegate {
public:
    // Posted by the topic page with the topic name (a QString) as its object when the user adds
    // the topic to, or removes it from, the stored list.
    static inline const QString kTagChangedNotification = QStringLiteral("YbQXVwCtrlTheme_hub_Msg_CollectionWbTag");
    static inline const QString kCellIdentifier = QStringLiteral("customCell");
    static constexpr double kAddBarHeight = 44;
    static constexpr double kRowHeight = 44;
    static constexpr int kMaxTagLength = 40;
    static constexpr uint kToastWidth = 180;

    TagSelectViewController();
    ~TagSelectViewController() override;

    TagSelectViewControllerDelegate* delegate() const { return m_delegate; }
    // Not owned: the delegate outlives the screen or clears this first.
    void setDelegate(TagSelectViewControllerDelegate* delegate) { m_delegate = delegate; }
    const QStringList& topicsArray() const { return m_topicsArray; }
    UITableView* topicsTable() const { return m_topicsTable; }
    UITextField* newTopicTextField() const { return m_newTopicTextField; }
    UIButton* addButton() const { return m_addButton; }
    UIView* coverView() const { return m_coverView; }

    void initNavigationHeader() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void leftHeaderButtonClick(UIButton* button) override;

    void getTopics();
    void saveTopics();
    // Stores the list and pops the screen.
    void backBtnAction();
    // Adds the input's topic at the top after checking it, or says why not.
    void confirmBtnAction();
    // Ends the input's editing and hides the cover.
    void handleSingleFingerEvent();
    // The topic page's notice: the name leaves the list when listed, else heads it.
    void handleTagChanged(const platform::Notification& notification);

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void commitEditingStyle(UITableView* tableView, UITableViewCellEditingStyle style, const NSIndexPath& indexPath) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    // The topic at the row, or none outside the list.
    QString topicAt(const NSIndexPath& indexPath) const;

private:
    void createTitleView();
    void createAddTopicView();
    void createCoverView();
    // Which of the add checks the trimmed text fails: its toast text and width, or none.
    std::optional<std::pair<QString, uint>> refusalOf(const QString& topic) const;

    void textFieldDidBeginEditing(UITextField* field) override;
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;

    TagSelectViewControllerDelegate* m_delegate = nullptr; // not owned
    QStringList m_topicsArray;
    QPointer<UITableView> m_topicsTable;        // owned by the view
    QPointer<UITextField> m_newTopicTextField;  // owned by the view
    QPointer<UIButton> m_addButton;             // owned by the view
    QPointer<UIView> m_coverView;               // owned by the table
    platform::ObserverToken m_tagObservation;
};
