#pragma once

#include <string>

#include "devtools/pack/files.h"

namespace pack {

/// Mandarin spoken by the synthetic voice of devtools/speech. What was spoken is kept in `folder` under the text and
/// the voice's own files, so that a build speaks only what has changed. Call it before anything is spoken.
void KeepSpeechIn(const fs::path& folder);

/// The voice's own files, for the fingerprint of what is made from speech.
const std::string& VoiceVersion();

/// `text` spoken, as an MP3. Throws with the voice's complaint if it cannot be spoken. For any thread.
std::string SpeechOf(const std::string& text);
/// How long `text` lasts spoken, in seconds.
double SpeechSeconds(const std::string& text);

}  // namespace pack
