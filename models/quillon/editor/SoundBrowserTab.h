#pragma once

// The Quillon's "Sound Browser" tab: the shared browser with the eight
// tracks' keys in two rows of four above the project's sound pool, and the
// unit's library with its bank and tag filters beside them. The Quillon's
// library has no track filter (any machine plays on any track) and its pool
// no "Clear"; the pool table keeps its own scroll-bar colours, the keys light
// up for nothing the tables select, and a key shows its track's default name
// ("1:Kick") until the sound's name arrives. Message thread only.

#include "editor/components/browser/SoundBrowser.h"

#include <memory>

namespace linqora::quillon
{
class QuillonAudioProcessor;

// What the Quillon's browser shows and how it lays it out.
editor_components::SoundBrowserOptions soundBrowserOptions();

// The tab for the processor, not laid out yet.
std::unique_ptr<editor_components::SoundBrowser> makeSoundBrowser(QuillonAudioProcessor& processor);
} // namespace linqora::quillon
