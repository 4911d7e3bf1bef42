#pragma once

class UIApplication;

// The status bar over the application's headers: dark content, as the headers are light with
// black titles and white text over them could not be read.
void setupStatusBarStyle(UIApplication* application);
