#pragma once

// What the first-run guide asks of the microblog module: to record that the user has been
// through the guide's personal steps, so the microblog stops offering it. The module's interface
// object implements it (the guide finds it through the registry's microblog slot), which lets the
// guide reach it without linking the microblog; here it records nothing, for a module that lacks
// it. Main thread.
class WeiboGuide {
public:
    virtual ~WeiboGuide();
    virtual void markPersonalInfoInputGuideComplete() {}
};
