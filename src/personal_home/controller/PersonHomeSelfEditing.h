#pragma once

#include "personal_home/controller/PeopleInfoChanges.h"

#include "foundation/event/NotificationObservers.h"

class PersonHomeViewController;

// One's own home page edits oneself: a tap on the avatar opens the avatar-setting screen, whose
// upload the page's avatar follows; a tap on the name opens the personal-information page; a tap
// on the signature opens the one-field editor of the signature, which the page then shows from
// the signature notice. Owned by the login user's own page; main thread.
class PersonHomeSelfEditing {
public:
    static constexpr qsizetype kSignatureLimit = PeopleInfoChanges::kSignatureLimit;

    explicit PersonHomeSelfEditing(PersonHomeViewController& page);
    PersonHomeSelfEditing(const PersonHomeSelfEditing&) = delete;
    PersonHomeSelfEditing& operator=(const PersonHomeSelfEditing&) = delete;

    void openAvatarSetting();
    void openPeopleInfo();
    void openSignatureEditor();

private:
    PersonHomeViewController& m_page; // owns this
    PeopleInfoChanges m_changes;
    NotificationObservers m_observers;
};
