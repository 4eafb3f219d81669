#pragma once
// Files of the animation caches made in code: skinned track files (with damage as fields of the description) and
// animations XML documents. The unit tests and the fuzz target's seeds share them.

#include <cstdint>
#include <string>

namespace animtest
{

// A track file: the header as given, then `written` tracks (-1: as many as the count claims, none when it is
// negative), each with node id 100 + its index and (end - first) matrices whose element k of frame f of track t
// is TrackValue (t, f, k); `cutTo` (when not negative) then cuts the bytes to that length.
struct STrackFileDesc
{
    uint32_t first = 0;
    uint32_t end = 0;
    int32_t value1 = 7;
    int32_t value0 = 9;
    int32_t count = 0;
    int32_t written = -1;
    int64_t cutTo = -1;
};

float TrackValue(int track, uint32_t frame, int element);
std::string TrackFile(const STrackFileDesc& desc);

// An animation of `frames` frames that all show models of `file` by number (0, 1, ...), each `seconds` long.
std::string AnimationXml(const std::string& name, const std::string& file, int frames, float seconds);
// A document with those animations (the concatenated "Animation" elements) under the root "Animations".
std::string AnimationsDocument(const std::string& animations);

} // namespace animtest
