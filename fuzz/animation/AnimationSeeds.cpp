// Seeds of the animation target: animations XML documents over the target's model file (first byte 0, or 2 for
// blending on the processor) and skinned track files (first byte 1), valid ones and a few near misses.
#include "engine/objects/AnimationFiles.h"
#include "support/SeedWriter.h"

void qorfuzz::MakeSeeds(CSeedWriter& seeds)
{
    using animtest::AnimationsDocument;
    using animtest::AnimationXml;
    const std::string xml =
        AnimationsDocument(AnimationXml("walk", "m\\frames.qorm", 2, 0.1f) +
                           R"(<Animation Name="mixed" FileModel="m\frames.qorm"><Cadr NameModel="f1" MinTime="0.1")"
                           R"( MaxTime="0.3"/><Cadr NumberModel="5"/><Cadr/></Animation><Animation Name="none"/>)" +
                           AnimationXml("walk", "other.qorm", 1, 0.2f));
    seeds.Add("xml_hardware", std::string(1, '\0') + xml);
    seeds.Add("xml_processor", std::string(1, '\2') + xml);
    seeds.Add("xml_no_root", std::string(1, '\0') + "<?xml version=\"1.0\"?>\n");

    animtest::STrackFileDesc tracks;
    tracks.first = 2;
    tracks.end = 4;
    tracks.count = 2;
    seeds.Add("tracks", std::string(1, '\1') + animtest::TrackFile(tracks));
    seeds.Add("tracks_empty", std::string(1, '\1') + animtest::TrackFile(animtest::STrackFileDesc()));
    tracks.cutTo = 100;
    seeds.Add("tracks_cut", std::string(1, '\1') + animtest::TrackFile(tracks));
    tracks.cutTo = -1;
    tracks.count = -3;
    tracks.written = 0;
    seeds.Add("tracks_negative", std::string(1, '\1') + animtest::TrackFile(tracks));
}
