#pragma once

#include "foundation/event/NotificationObservers.h"

#include <QString>

class PersonHomeViewController;

// One's own home page edits oneself: a tap on the avatar opens the avatar-setting screen, whose
// upload the page's avatar follows, and a tap on the signature opens the one-field editor of
// the signature, saved to the service under the saving overlay and told to the system by the
// signature notice. Owned by the login user's own page; main thread.
class PersonHomeSelfEditing {
public:
    // As the sign-up form's declaration, which is the same signature.
    static constexpr qsizetype kSignatureLimit = 128;

    explicit PersonHomeSelfEditing(PersonHomeViewController& page);
    PersonHomeSelfEditing(const PersonHomeSelfEditing&) = delete;
    PersonHomeSelfEditing& operator=(const PersonHomeSelfEditing&) = delete;

    void openAvatarSetting();
    void openSignatureEditor();

private:
    void saveSignature(const QString& text);

    PersonHomeViewController& m_page; // owns this
    NotificationObservers m_observers;
};
