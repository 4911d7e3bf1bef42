#pragma once

#include "square/controller/detail/CreateGroupScreen.h"
#include "square/model/TeamRecords.h"

// The screen on which a user creates a team: the community screen's design without tags. The
// team service uploads the avatar to the image service (the placeholder when none was chosen)
// and creates the team; a name the forum reports as used ("该类型群名称已被使用") becomes the
// name tip. Main thread.
class TeamCreateViewController : public CreateGroupScreen {
public:
    static inline const QString kEmptyNameText = QStringLiteral("小组名称不可为空！");
    static inline const QString kTakenNameText = QStringLiteral("该类型群名称已被使用");

    TeamCreateViewController();

    void initData() override;

    const EditTeamInfo& editTeamInfo() const { return m_editTeamInfo; }

protected:
    CreateCommunityScrollView* makeForm(const QRectF& frame) override;
    void sendRequest(const QString& name, const QString& intro, const UIImage& avatar, Done success,
                     Failed failure) override;

private:
    EditTeamInfo m_editTeamInfo;
};
