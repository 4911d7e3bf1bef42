#pragma once

#include "chat/controller/CellHandler.h"
#include "chat/view/ChatRichTextCell.h"
#include "chat/view/NewContactViewController.h"

#include "uikit/UIActionSheet.h"

#include <QPointer>

// Rich texts: measures and makes their rows and carries out their taps. A web link opens in
// the in-app browser (http and https only), a phone number offers to call, copy or save it, an
// inline picture on the device opens in the photo browser and a failed one is fetched again.
class RichTextCellHandler : public CellHandler,
                            public ChatRichTextCellDelegate,
                            public UIActionSheetDelegate,
                            public NewContactViewControllerDelegate {
public:
    static constexpr int kPhoneSheetTag = 0;
    // The pause between a fetched inline picture and its showing.
    static constexpr std::chrono::milliseconds kPictureShowPause{300};

    using CellHandler::CellHandler;
    ~RichTextCellHandler() override;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;

    void linkButtonDidClick(const MsgBasePtr& message, const std::shared_ptr<STLinkElement>& element) override;
    void imageViewDidClick(const MsgBasePtr& message, const std::shared_ptr<STImageElement>& element) override;

    // The phone sheet: 0 calls, 1 copies, 2 saves the number; cancel does nothing.
    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;
    // Hands "tel:<number>" to the system.
    void callSomeone();
    void copyPhoneNumber();
    // Presents the new-contact form for the number.
    void addContact();
    void newPersonViewController(NewContactViewController* form, const std::optional<QString>& savedPath) override;

    // The number of the last phone sheet shown; its actions read it.
    const QString& temporaryString() const { return m_temporaryString; }
    UIActionSheet* phoneSheet() const { return m_phoneSheet; }

private:
    void openPicture(const std::shared_ptr<STImageElement>& element);
    void downloadPicture(const MsgBasePtr& message, const std::shared_ptr<STImageElement>& element);

    QString m_temporaryString;
    QPointer<UIActionSheet> m_phoneSheet; // owned by the alert window while shown
};
