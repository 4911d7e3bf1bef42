#pragma once

// The conversion of received text files is declared with the decoding of their text.
#include "message/net/TextFileText.h"
