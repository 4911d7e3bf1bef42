#pragma once

// Installs what lower libraries ask of the media clients: the chat image cache and picture
// folders as the rich-text picture source, and the voice client's folder as the voice paths. Called once at start-up by the IM module.
void installMediaServices();
