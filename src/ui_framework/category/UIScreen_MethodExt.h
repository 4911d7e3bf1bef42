#pragma once

class UIScreen;

// Whether the screen has two pixels per point exactly; worked out once, for the screen asked
// first, and the same answer for the rest of the process.
bool isRetinaDisplay(const UIScreen* screen);
