#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CircleAvatarView;
class HTTPRequestOperation;
class PersonHomeOwnEntries;
class PersonHomeRelationBar;
class PersonHomeRelations;
class PersonHomeSelfEditing;
class UIView;
class UIControl;
class UIImageView;
class UILabel;
class UIViewController;
struct UserLevelInfo;

// A user's home page: the user's avatar and name, both loaded by the user id (with a birthday
// icon beside the name while the birthday is near), the signature, the
// entries of PersonHomeOwnEntries (the owner's level, coins and flowers, and one's own doors),
// and rows opening the user's follows and fans (with their counts) and the lottery's screens
// that are installed. On the login user's own page the avatar and the signature edit them
// (PersonHomeSelfEditing) and rows open the black list (showing its first people) and the secret loves; on another's the
// avatar shows large, a bar follows or unfollows the owner and opens the chat with them, and rows
// put them on or off the black list and give them a secret love. The relation changes made
// anywhere show at once. On the own page the day's sign-in status decides the floating sign-in
// button, and a changed signature shows at once. Main thread.
class PersonHomeViewController : public ZqBaseViewController {
public:
    // The notice of the login user's new signature; its object is the text.
    static inline const QString kSignatureChangedNotification = QStringLiteral("PeopleInfoNotify_SignatureChanged");

    explicit PersonHomeViewController(std::uint64_t uid);
    ~PersonHomeViewController() override;

    std::uint64_t uid() const { return m_uid; }
    // Whether this is the login user's own page.
    bool isOwnPage() const;
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    // The signature, or on one's own page without one the door to its editor saying so.
    UILabel* signatureLabel() const { return m_signatureLabel; }
    // The owner's signature as last told (empty until then).
    QString signature() const { return m_signature.value_or(QString()); }
    // On another's page: the follow and chat bar under the signature.
    PersonHomeRelationBar* relationBar() const { return m_relationBar; }
    PersonHomeRelations* relations() const { return m_relations.get(); }
    // The rows under the signature (and the bar), from the top, and their titles.
    const QList<UIControl*>& rows() const { return m_rows; }
    QStringList rowTitles() const;
    // The page's top part: the avatar, the name, the signature and the rows. With the microblog
    // module it is the head of the owner's microblog list, so both scroll as one table;
    // without, it lies under the navigation header.
    UIView* pageHeader() const { return m_pageHeader; }
    // The microblog module's list of the owner's microblogs under the navigation header (and
    // the birthday banner), when it makes one.
    UIView* weiboList() const { return m_weiboList; }

    // The owner's level, points and flowers and one's own entries, under the signature.
    PersonHomeOwnEntries* ownEntries() const { return m_ownEntries.get(); }
    // The avatar and signature taps of one's own page; none on another's.
    PersonHomeSelfEditing* selfEditing() const { return m_selfEditing.get(); }
    void showSignature(const QString& signature);
    // The birthday icon beside the name shows while the owner's birthday is near.
    void showBirthday(const QString& birthday);
    UIImageView* birthdayIcon() const { return m_birthdayIcon; }

    // The owner's points with the day's sign-in status. On the own page a user who has not
    // signed in gets the floating sign-in button when there is none, and one who has loses the
    // button there is; another's page changes nothing.
    void setUserLevelInfo(const UserLevelInfo& levelInfo);
    // Makes room under the header for the birthday banner, or takes it back.
    void showBirthBanner(bool show);
    bool isShowingBirthBanner() const { return m_showsBirthBanner; }

    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;
    // Each time the page is about to show it asks for the owner's birthday banner, the owner's
    // microblog summary (whose nickname and counts it shows), points and flowers, and another's
    // page for the relation status and the black-list check (and, the first time, marks the
    // visit).
    void viewWillAppear(bool animated) override;

private:
    void requestWeiboSummary();
    void addWeiboList();
    // The page's top part as the list's head, or on the page without a list.
    void placePageHeader();
    void addRows();
    void addOthersRows();
    UIControl* addRow(const QString& titleKey, std::function<UIViewController*()> make);
    UIControl* addActionRow(const QString& titleKey, std::function<void()> action);
    qreal rowsTop() const;
    void addRelationBar();
    void relationsChanged();
    void openChat();
    void showLargeAvatar();
    void showName(const QString& name);
    // What the signature label shows.
    QString shownSignature() const;
    void layoutBirthdayIcon();

    std::uint64_t m_uid;
    UIView* m_pageHeader = nullptr;           // owned by the list's table or the view
    CircleAvatarView* m_avatarView = nullptr; // owned by the page header
    UILabel* m_nameLabel = nullptr;           // owned by the page header
    UILabel* m_signatureLabel = nullptr;      // owned by the page header
    UIImageView* m_birthdayIcon = nullptr;    // owned by the page header
    QList<UIControl*> m_rows;                 // owned by the page header
    UIControl* m_followRow = nullptr;         // owned by the page header
    UIControl* m_fansRow = nullptr;           // owned by the page header
    UIControl* m_blackListRow = nullptr;      // owned by the page header: one's own list, or another's add or remove
    UIControl* m_secretLoveRow = nullptr;     // owned by the page header: another's secret love given or withdrawn
    PersonHomeRelationBar* m_relationBar = nullptr; // owned by the page header, another's page only
    std::unique_ptr<PersonHomeRelations> m_relations;
    std::unique_ptr<PersonHomeOwnEntries> m_ownEntries;
    std::unique_ptr<PersonHomeSelfEditing> m_selfEditing;
    qreal m_rowsTop = 0; // the bottom of what lies above the rows
    UIView* m_weiboList = nullptr;            // the view of the list, a child screen
    std::shared_ptr<HTTPRequestOperation> m_summaryRequest;
    std::optional<QString> m_signature; // none until the profile or a notice has told it
    bool m_showsBirthBanner = false;
    NotificationObservers m_observers;
};
