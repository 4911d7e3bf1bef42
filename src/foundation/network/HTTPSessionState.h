#pragma once

// The session state that requests keep between them: the cookies that requests which handle
// cookies have received, and cached credentials. Cleared when a user has logged out, so the
// next user starts with none.
class HTTPSessionState {
public:
    // Forgets every stored cookie and cached credential; returns once they are gone. Any thread.
    static void clearCookiesAndCredentials();
};
