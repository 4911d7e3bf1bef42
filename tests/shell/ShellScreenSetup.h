#pragma once

// What the program sets before it shows the shell's screens, for tests that show them in a
// window: the shipped resources and pictures, the screen's metrics and the shell's header.
void useShellScreenSetup();
