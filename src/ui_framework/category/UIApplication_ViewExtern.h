#pragma once

class UIApplication;

// The light status bar of the application's dark headers.
void setupStatusBarStyle(UIApplication* application);
