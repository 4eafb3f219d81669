#pragma once
// The sound recipe that the soundwriter command reads (an ".audio.xml" file beside the sounds it makes):
//   <Sounds>
//     <Sound Name="click.ogg" Seconds="0.3" Rate="22050" Channels="1" Quality="0.3">
//       <Tone Frequency="880" Start="0" Length="0.2" Volume="0.6" Attack="0.005" Release="0.1"/>
//       <Chord Frequencies="261.6 329.6 392" Length="2" Volume="0.4" Attack="0.3" Release="0.8"/>
//       <Sweep From="200" To="900" Start="0.1" Length="0.5"/>
//       <Noise Seed="7" Length="0.3" Volume="0.2" Release="0.2"/>
//     </Sound>
//   </Sounds>
// Voices are mixed on the sound's time line (SoundWriter.h). Name (a plain name ending in ".ogg") and Seconds are
// required, and each voice's pitches; Rate (8000 to 48000, 22050), Channels (1 or 2, 1), Quality (-0.1 to 1, 0.3),
// Start (0), Length (to the sound's end), Volume (0 to 1, 0.5), Attack and Release (0) and Seed (1) are optional.
// An unknown element or a value that does not read stops the recipe with a message naming it, so a typo never turns
// into a sound that quietly lacks a part.

#include <string>

namespace qorsoundwriter
{

// Mixes every sound of the recipe text and writes it into `folder` (a temporary name renamed into place); false with
// a message naming the sound and what is wrong.
bool WriteSoundsFromText(const std::string& xmlText, const std::string& folder, std::string& error);
// The same for a recipe file.
bool WriteSoundsFromXml(const std::string& xmlPath, const std::string& folder, std::string& error);

} // namespace qorsoundwriter
