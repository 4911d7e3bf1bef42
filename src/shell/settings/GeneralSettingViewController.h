#pragma once

#include "shell/settings/SettingsTableViewController.h"
#include "shell/settings/TagModel.h"

#include "ui_framework/view/SettingCell.h"

#include <QList>

class GeneralSettingView;

// The general settings: switches for the new-message sounds and vibrations per kind of message,
// for push reception and for the update reminder of silent update checks. Every switch shows and
// changes the remembered account's settings of the current user, saved after every toggle (the
// reminder is the update check's user default). Main thread.
class GeneralSettingViewController : public SettingsTableViewController, private SettingCellDelegate {
public:
    // Row tags.
    enum Tag : int {
        kVoice = 500, kVoiceChat = 501, kVoiceApp = 502, kVoiceSys = 503, kVoiceGroup = 504,
        kVibra = 505, kVibraMsg = 506, kVibraGroup = 507, kVibraApp = 508, kVibraSys = 509,
        kRecvPush = 510, kCheckNewVersion = 511,
    };

    // What a row's switch shows, and whether it can be flipped.
    struct SwitchState {
        bool on = false;
        bool enabled = true;
    };
    static SwitchState switchStateForTag(int tag);
    // Inverts the stored setting of the row (a per-kind switch only while its master allows it;
    // push also tells the IM server), then saves the remembered account. The switch's own new
    // position is not read: every toggle inverts what is stored.
    static void toggleSettingWithTag(int tag);

    const QList<QList<TagModel>>& tagArray() const { return m_tagArray; }
    void tagArrayInit();
    GeneralSettingView* viewSelf() const { return m_viewSelf; }

    void loadView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    void switchDidClick(SettingCell* cell, CustomUISwitch* cellSwitch) override;

    GeneralSettingView* m_viewSelf = nullptr; // the root view
    QList<QList<TagModel>> m_tagArray;
};
