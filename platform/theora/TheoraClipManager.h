#pragma once
// The kit's clip manager: makes clips from data sources with a default frame-queue length, keeps every clip it
// made until it is destroyed through it (or the manager goes), and builds the colour conversion tables once.
// There is no audio output: a clip's sound is played by the engine's sound layer.
//
// Main thread: create and destroy. The clips themselves follow the threading rules of TheoraClip.h.

#include <atomic>
#include <memory>
#include <vector>

#include "theora/TheoraClip.h"
#include "theora/TheoraDataSource.h"

namespace qorplatform
{

class CTheoraClipManager
{
public:
    // `lowPerformance` (may be null, not owned) is handed to every clip: while it reads true, clips thin their
    // decoding.
    CTheoraClipManager(int queueLength, const std::atomic<bool>* lowPerformance);
    CTheoraClipManager(const CTheoraClipManager&) = delete;
    CTheoraClipManager& operator=(const CTheoraClipManager&) = delete;
    ~CTheoraClipManager();

    // A clip read from `source` (owned; freed on failure) in an output mode (kTheoraOutputBgrx or
    // kTheoraOutputRgb); null when the source holds no usable Theora stream.
    CTheoraClip* createVideoClip(std::unique_ptr<TheoraDataSource> source, int outputMode);
    // Forgets and frees a clip this manager made; other pointers are ignored.
    void destroyVideoClip(CTheoraClip* clip);
    int getDefaultQueueLength() const { return m_queueLength; }
    size_t getClipCount() const { return m_clips.size(); }

private:
    int m_queueLength;
    const std::atomic<bool>* m_pLowPerformance;
    std::vector<std::unique_ptr<CTheoraClip>> m_clips;
};

} // namespace qorplatform
