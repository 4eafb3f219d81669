#pragma once
// The audio layer on OpenAL Soft. Engines share one device and one context (opened with the first engine, closed
// with the last); a mastering voice is the gain of its engine's sources, and starting or stopping an engine
// resumes or pauses its started sources. A source voice copies each submitted buffer into an OpenAL buffer, so
// the caller's bytes may change once the submit has returned.

#include "audio/AudioPlatform.h"

namespace qorplatform
{

class CAudioPlatformOpenAl : public CAudioPlatform
{
public:
    std::unique_ptr<CAudioEngine> CreateEngine() override;
};

} // namespace qorplatform
