#include "shell/settings/GeneralSettingViewController.h"

#include "shell/AppearanceManager.h"
#include "shell/CheckUpdate.h"
#include "shell/settings/GeneralSettingView.h"
#include "shell/settings/ShellScreenRules.h"

#include "im/service/IMService.h"
#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

const QString kSwitchRowIdentifier = QStringLiteral("SettingCell");

struct RowDefinition {
    int tag;
    const char* titleKey;
    const char* imageName;
};

// The rows in display order, one inner list per section.
const QList<QList<RowDefinition>>& rowDefinitions()
{
    using C = GeneralSettingViewController;
    static const QList<QList<RowDefinition>> rows{
        {
            {C::kVoice, platform::textKey("GeneralSettingViewController_cell_title_VoiceWarn"), "soundRemind.png"},
            {C::kVoiceChat, platform::textKey("GeneralSettingViewController_cell_title_CheetMsgWarn"), "chatMsgRemind.png"},
            {C::kVoiceGroup, platform::textKey("GeneralSettingViewController_cell_title_GroupMsgWarn"), "soundRemind.png"},
            {C::kVoiceSys, platform::textKey("GeneralSettingViewController_cell_title_SystemMsgWarn"), "sysMsgRemind.png"},
            {C::kVoiceApp, platform::textKey("GeneralSettingViewController_cell_title_AppMsgWarn"), "appMsgRemind.png"},
        },
        {
            {C::kVibra, platform::textKey("GeneralSettingViewController_cell_title_ShakeWarn"), "vibrateRemind.png"},
            {C::kVibraMsg, platform::textKey("GeneralSettingViewController_cell_title_CheetMsgShakeWarn"),
             "receiveMsgVibration.png"},
            {C::kVibraGroup, platform::textKey("GeneralSettingViewController_cell_title_GroupMsgShakeWarn"), "keyVibration.png"},
            {C::kVibraSys, platform::textKey("GeneralSettingViewController_cell_title_SystemMsgShakeWarn"), "keyVibration.png"},
            {C::kVibraApp, platform::textKey("GeneralSettingViewController_cell_title_AppMsgShakeWarn"), "keyVibration.png"},
        },
        {{C::kRecvPush, platform::textKey("GeneralSettingViewController_cell_title_MsgPush"), "popUpRemind.png"}},
        {{C::kCheckNewVersion, platform::textKey("GeneralSettingViewController_cell_title_CheckNewVersion"), "checkUpdate.png"}},
    };
    return rows;
}

} // namespace

GeneralSettingViewController::SwitchState GeneralSettingViewController::switchStateForTag(int tag)
{
    const CurUserInfo& user = CurUserInfo::instance();
    const bool sounds = !user.bSilent();
    const bool vibrations = user.bVibra();
    switch (tag) {
    case kVoice: return {sounds, true};
    case kVoiceChat: return {user.bVoiceChat(), sounds};
    case kVoiceGroup: return {user.bVoiceGroup(), sounds};
    case kVoiceSys: return {user.bVoiceSys(), sounds};
    case kVoiceApp: return {user.bVoiceApp(), sounds};
    case kVibra: return {vibrations, true};
    case kVibraMsg: return {user.bVibraMsg(), vibrations};
    case kVibraGroup: return {user.bVibraGroup(), vibrations};
    case kVibraSys: return {user.bVibraSys(), vibrations};
    case kVibraApp: return {user.bVibraApp(), vibrations};
    case kRecvPush: return {user.bRecvPushMsg(), true};
    case kCheckNewVersion: return {CheckUpdate::readLaunchCheck(), true};
    default: return {false, false};
    }
}

void GeneralSettingViewController::toggleSettingWithTag(int tag)
{
    CurUserInfo& user = CurUserInfo::instance();
    const bool sounds = !user.bSilent();
    const bool vibrations = user.bVibra();
    switch (tag) {
    case kVoice: user.setBSilent(!user.bSilent()); break;
    case kVoiceChat: if (sounds) user.setBVoiceChat(!user.bVoiceChat()); break;
    case kVoiceApp: if (sounds) user.setBVoiceApp(!user.bVoiceApp()); break;
    case kVoiceSys: if (sounds) user.setBVoiceSys(!user.bVoiceSys()); break;
    case kVoiceGroup: if (sounds) user.setBVoiceGroup(!user.bVoiceGroup()); break;
    case kVibra: user.setBVibra(!user.bVibra()); break;
    case kVibraMsg: if (vibrations) user.setBVibraMsg(!user.bVibraMsg()); break;
    case kVibraGroup: if (vibrations) user.setBVibraGroup(!user.bVibraGroup()); break;
    case kVibraApp: if (vibrations) user.setBVibraApp(!user.bVibraApp()); break;
    case kVibraSys: if (vibrations) user.setBVibraSys(!user.bVibraSys()); break;
    case kRecvPush:
        // An empty token stops the server pushing to this device; the device's token resumes it.
        if (user.bRecvPushMsg()) {
            user.setBRecvPushMsg(false);
            im::IMService::instance()->setApns(QString());
        } else {
            user.setBRecvPushMsg(true);
            im::IMService::instance()->setApns(ZqBaseFileConfigManager::shareManager().deviceTokenString());
        }
        break;
    case kCheckNewVersion: CheckUpdate::writeLaunchCheck(!CheckUpdate::readLaunchCheck()); break;
    default: break;
    }
    user.saveAsUserConfig();
}

void GeneralSettingViewController::tagArrayInit()
{
    m_tagArray.clear();
    for (const QList<RowDefinition>& section : rowDefinitions()) {
        QList<TagModel> models;
        for (const RowDefinition& row : section)
            models.append(TagModel(row.tag, QString::fromLatin1(row.imageName),
                                   platform::localizedString(QString::fromLatin1(row.titleKey))));
        m_tagArray.append(models);
    }
}

void GeneralSettingViewController::loadView()
{
    m_viewSelf = new GeneralSettingView(gScreenFrame);
    m_viewSelf->viewInitializeWithTitle();
    setView(m_viewSelf);
}

void GeneralSettingViewController::initNavigationHeader()
{
    SettingsTableViewController::initNavigationHeader();
    shell_screen_rules::setupTitleWithBackButton(
        navigationHeader(), platform::localizedString(QStringLiteral("YbQXVwCtrlSettingView_cell_title_General")));
}

void GeneralSettingViewController::viewDidLoad()
{
    tagArrayInit();
    SettingsTableViewController::viewDidLoad();
    m_viewSelf->viewInitializeWithTitle();
}

int GeneralSettingViewController::numberOfSectionsInTableView(UITableView*)
{
    return static_cast<int>(m_tagArray.size());
}

int GeneralSettingViewController::numberOfRowsInSection(UITableView*, int section)
{
    return static_cast<int>(m_tagArray.value(section).size());
}

UITableViewCell* GeneralSettingViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<SettingCell*>(tableView->dequeueReusableCellWithIdentifier(kSwitchRowIdentifier));
    if (!cell) {
        cell = new SettingCell(UITableViewCellStyle::Default, kSwitchRowIdentifier);
        cell->setDelegate(this);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    const TagModel& model = m_tagArray.at(indexPath.section()).at(indexPath.row());
    cell->setCellStyle(SettingCellStyleImageAndTitle);
    cell->setCellAccessoryType(SettingCellAccessorySwitch);
    cell->setTag(static_cast<int>(model.tagNumber()));
    cell->lbCellTitle()->setText(model.tagStr());
    cell->ivCellImage()->setImage(AppearanceManager::imageNamed(model.tagImageName()));
    const SwitchState state = switchStateForTag(static_cast<int>(model.tagNumber()));
    cell->setSwitchStatus(state.on, state.enabled);
    return cell;
}

void GeneralSettingViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}

void GeneralSettingViewController::switchDidClick(SettingCell*, CustomUISwitch* cellSwitch)
{
    toggleSettingWithTag(cellSwitch->tag());
    // Every switch shows the stored state again, an ignored toggle included.
    if (tableView())
        tableView()->reloadData();
}
