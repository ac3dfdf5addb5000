#pragma once
// Where the browser's package keeps a sound: its music loops come as Ogg Vorbis beside the names the game
// asks for (sound/game.ogg for sound/game.mp3), lighter to download and looped sample-exact by the page's
// decoder, which ignores an MP3's Info tag and so would leave a gap at every loop.

#include <string>

/// The packaged file for a sound the game names: its Ogg copy when the package has one, else the file itself;
/// "" when neither is there.
[[nodiscard]] std::string packagedSoundPath(const std::string& file);

/// Has the audio engine find its sounds through packagedSoundPath.
void usePackagedSounds();
