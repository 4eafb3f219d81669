#include "theora/TheoraClip.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cmath>

#include "theora/TheoraColour.h"

namespace qorplatform
{

namespace
{
// Bytes read from the source at a time.
constexpr int kReadChunk = 4096;
// Pictures above this side are refused: no game clip comes near it, and a damaged header must not make the decoder
// allocate gigabytes.
constexpr uint32_t kMaxSide = 4096;
// Decode errors in a row after which the stream counts as ended.
constexpr int kMaxErrorsInRow = 16;
// Alpha frames count as the colour frame's within this many seconds.
constexpr float kAlphaTolerance = 0.001f;
// Share of decoded frames kept in the low-performance state: every frame adds this, each whole one is dropped.
constexpr float kThinningStep = 0.6f;
} // namespace

struct CTheoraClip::SDecoder
{
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool bStream = false;
    int serial = 0;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* context = nullptr;
    ogg_packet packet{};
    // The end of the data was reached while reading pages.
    bool bDataEnded = false;

    SDecoder()
    {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~SDecoder()
    {
        if (context != nullptr)
        {
            th_decode_free(context);
        }
        if (setup != nullptr)
        {
            th_setup_free(setup);
        }
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (bStream)
        {
            ogg_stream_clear(&stream);
        }
        ogg_sync_clear(&sync);
    }
};

CTheoraClip::CTheoraClip(std::unique_ptr<TheoraDataSource> source, int outputMode, int queueLength,
                         const std::atomic<bool>* lowPerformance)
    : m_pSource(std::move(source)), m_pDecoder(std::make_unique<SDecoder>()), m_pLowPerformance(lowPerformance),
      m_outputMode(outputMode)
{
    BuildTheoraColourTables();
    if (!m_pSource)
    {
        Fail("no data source");
        return;
    }
    if (TheoraBytesPerPixel(outputMode) == 0)
    {
        Fail("unknown output mode");
        return;
    }
    if (!ReadHeaders())
    {
        return;
    }
    m_pDecoder->context = th_decode_alloc(&m_pDecoder->info, m_pDecoder->setup);
    if (m_pDecoder->context == nullptr)
    {
        Fail("decoder refused the headers");
        return;
    }
    m_width = static_cast<int>(m_pDecoder->info.pic_width);
    m_height = static_cast<int>(m_pDecoder->info.pic_height);
    m_fps = static_cast<float>(static_cast<double>(m_pDecoder->info.fps_numerator) /
                               static_cast<double>(m_pDecoder->info.fps_denominator));
    m_frameInterval = 1.0f / m_fps;
    const size_t frameBytes =
        static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * static_cast<size_t>(getBytesPerPixel());
    m_queue = std::make_unique<CTheoraFrameQueue>(queueLength, frameBytes);
    MeasureDuration();
    RewindStream();
    m_bValid = true;
}

CTheoraClip::~CTheoraClip() = default;

std::wstring CTheoraClip::GetName() const
{
    return m_pSource ? m_pSource->repr() : std::wstring();
}

int CTheoraClip::getBytesPerPixel() const
{
    return TheoraBytesPerPixel(m_outputMode);
}

void CTheoraClip::Fail(const char* why)
{
    m_error = why;
    m_bValid = false;
}

bool CTheoraClip::FeedPage()
{
    char* buffer = ogg_sync_buffer(&m_pDecoder->sync, kReadChunk);
    if (buffer == nullptr)
    {
        return false;
    }
    const int got = m_pSource->read(buffer, kReadChunk);
    if (got <= 0)
    {
        m_pDecoder->bDataEnded = true;
        return false;
    }
    ogg_sync_wrote(&m_pDecoder->sync, got);
    return true;
}

bool CTheoraClip::ReadHeaders()
{
    SDecoder& d = *m_pDecoder;
    int headers = 0;
    ogg_page page;
    for (;;)
    {
        const int result = ogg_sync_pageout(&d.sync, &page);
        if (result == 0)
        {
            if (!FeedPage())
            {
                Fail(d.bStream ? "the Theora headers are cut short" : "no Theora stream");
                return false;
            }
            continue;
        }
        if (result < 0)
        {
            continue; // bytes skipped to find the next page
        }
        if (!d.bStream)
        {
            if (!ogg_page_bos(&page))
            {
                Fail("no Theora stream");
                return false;
            }
            // Probe the new stream: only a Theora identification header keeps it.
            ogg_stream_state probe;
            ogg_stream_init(&probe, ogg_page_serialno(&page));
            ogg_packet packet;
            bool theora = false;
            if (ogg_stream_pagein(&probe, &page) == 0 && ogg_stream_packetpeek(&probe, &packet) == 1)
            {
                th_info info;
                th_comment comment;
                th_setup_info* setup = nullptr;
                th_info_init(&info);
                th_comment_init(&comment);
                theora = th_decode_headerin(&info, &comment, &setup, &packet) > 0;
                th_setup_free(setup);
                th_comment_clear(&comment);
                th_info_clear(&info);
            }
            if (!theora)
            {
                ogg_stream_clear(&probe);
                continue;
            }
            d.stream = probe;
            d.bStream = true;
            d.serial = ogg_page_serialno(&page);
        }
        else if (ogg_page_serialno(&page) == d.serial)
        {
            if (ogg_stream_pagein(&d.stream, &page) != 0)
            {
                continue;
            }
        }
        else
        {
            continue;
        }
        ogg_packet packet;
        while (headers < 3)
        {
            const int got = ogg_stream_packetout(&d.stream, &packet);
            if (got == 0)
            {
                break;
            }
            if (got < 0)
            {
                continue;
            }
            const int result = th_decode_headerin(&d.info, &d.comment, &d.setup, &packet);
            if (result <= 0)
            {
                Fail("damaged Theora headers");
                return false;
            }
            ++headers;
        }
        if (headers == 3)
        {
            break;
        }
    }
    if (d.info.pic_width == 0 || d.info.pic_height == 0 || d.info.pic_width > kMaxSide ||
        d.info.pic_height > kMaxSide || d.info.frame_width > kMaxSide + 16 || d.info.frame_height > kMaxSide + 16 ||
        d.info.fps_numerator == 0 || d.info.fps_denominator == 0 ||
        d.info.pic_x + d.info.pic_width > d.info.frame_width || d.info.pic_y + d.info.pic_height > d.info.frame_height)
    {
        Fail("unusable picture size or frame rate");
        return false;
    }
    const double fps = static_cast<double>(d.info.fps_numerator) / static_cast<double>(d.info.fps_denominator);
    if (!(fps >= 0.01 && fps <= 1000.0))
    {
        Fail("unusable frame rate");
        return false;
    }
    return true;
}

void CTheoraClip::MeasureDuration()
{
    // The last granule position of the Theora stream, searched in ever larger tails of the data.
    const uint64_t total = m_pSource->size();
    int64_t lastGranule = -1;
    for (uint64_t tail = 65536;; tail *= 4)
    {
        const uint64_t start = total > tail ? total - tail : 0;
        m_pSource->seek(start);
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        ogg_page page;
        for (;;)
        {
            const int result = ogg_sync_pageseek(&sync, &page);
            if (result > 0)
            {
                if (ogg_page_serialno(&page) == m_pDecoder->serial && ogg_page_granulepos(&page) >= 0)
                {
                    lastGranule = ogg_page_granulepos(&page);
                }
                continue;
            }
            if (result < 0)
            {
                continue;
            }
            char* buffer = ogg_sync_buffer(&sync, kReadChunk);
            const int got = buffer != nullptr ? m_pSource->read(buffer, kReadChunk) : 0;
            if (got <= 0)
            {
                break;
            }
            ogg_sync_wrote(&sync, got);
        }
        ogg_sync_clear(&sync);
        if (lastGranule >= 0 || start == 0)
        {
            break;
        }
    }
    if (lastGranule >= 0 && m_pDecoder->context != nullptr)
    {
        const int64_t frame = th_granule_frame(m_pDecoder->context, lastGranule);
        if (frame >= 0)
        {
            m_duration = static_cast<float>(static_cast<double>(frame + 1) / static_cast<double>(m_fps));
        }
    }
}

void CTheoraClip::RewindStream()
{
    SDecoder& d = *m_pDecoder;
    m_pSource->seek(0);
    ogg_sync_reset(&d.sync);
    ogg_stream_reset(&d.stream);
    d.bDataEnded = false;
    if (d.context != nullptr)
    {
        th_decode_free(d.context);
    }
    d.context = th_decode_alloc(&d.info, d.setup);
    m_nextFrameIndex = 0;
}

bool CTheoraClip::NextPacket()
{
    SDecoder& d = *m_pDecoder;
    ogg_page page;
    for (;;)
    {
        const int got = ogg_stream_packetout(&d.stream, &d.packet);
        if (got > 0)
        {
            // Header packets met again after a rewind are skipped.
            if (d.packet.bytes > 0 && (d.packet.packet[0] & 0x80) != 0)
            {
                continue;
            }
            return true;
        }
        if (got < 0)
        {
            continue; // a hole in the data: go on with what follows
        }
        if (ogg_stream_eos(&d.stream))
        {
            return false;
        }
        // Next page of the Theora stream.
        for (;;)
        {
            const int result = ogg_sync_pageout(&d.sync, &page);
            if (result > 0)
            {
                if (ogg_page_serialno(&page) == d.serial)
                {
                    ogg_stream_pagein(&d.stream, &page);
                    break;
                }
                continue;
            }
            if (result < 0)
            {
                continue;
            }
            if (!FeedPage())
            {
                return false;
            }
        }
    }
}

float CTheoraClip::FrameTime(int64_t frameIndex) const
{
    return static_cast<float>(static_cast<double>(frameIndex) / static_cast<double>(m_fps));
}

bool CTheoraClip::DecodePacket(STheoraFrame* frame, bool skipPicture)
{
    SDecoder& d = *m_pDecoder;
    if (d.context == nullptr)
    {
        return false;
    }
    ogg_int64_t granule = -1;
    const int result = th_decode_packetin(d.context, &d.packet, &granule);
    if (result != 0 && result != TH_DUPFRAME)
    {
        return false;
    }
    if (skipPicture || frame == nullptr)
    {
        return true;
    }
    th_ycbcr_buffer buffer;
    if (th_decode_ycbcr_out(d.context, buffer) != 0)
    {
        return false;
    }
    ConvertTheoraPicture(buffer, d.info.pixel_fmt, static_cast<int>(d.info.pic_x), static_cast<int>(d.info.pic_y),
                         m_width, m_height, m_outputMode, frame->pixels.data());
    return true;
}

bool CTheoraClip::decodeNextFrame()
{
    if (!m_bValid || m_bEndOfStream.load())
    {
        return false;
    }
    STheoraFrame* frame = m_queue->RequestEmptyFrame();
    if (frame == nullptr)
    {
        return false;
    }
    int errors = 0;
    bool rewoundEmpty = false;
    for (;;)
    {
        if (!NextPacket())
        {
            // A looping clip starts its next iteration; a stream that gives nothing even after a rewind ends.
            if (m_bLooping.load() && m_nextFrameIndex > 0 && !rewoundEmpty)
            {
                RewindStream();
                ++m_decodeIteration;
                rewoundEmpty = true;
                continue;
            }
            m_queue->Release(frame);
            m_bEndOfStream.store(true);
            return false;
        }
        rewoundEmpty = false;
        const int64_t index = m_nextFrameIndex++;
        const float time = FrameTime(index);
        bool keep = true;
        if (m_pLowPerformance != nullptr && m_pLowPerformance->load())
        {
            m_thinning += kThinningStep;
            if (m_thinning >= 1.0f)
            {
                m_thinning -= 1.0f;
                keep = false;
            }
        }
        if (keep)
        {
            std::lock_guard<std::recursive_mutex> lock(m_queue->GetMutex());
            keep = !(m_decodeIteration == m_timerIteration && time < m_timer.getTime());
        }
        // Every packet goes through the decoder (later frames depend on it); only kept frames are converted.
        if (!DecodePacket(frame, !keep))
        {
            if (++errors > kMaxErrorsInRow)
            {
                m_queue->Release(frame);
                m_bEndOfStream.store(true);
                return false;
            }
            continue;
        }
        errors = 0;
        if (!keep)
        {
            continue;
        }
        m_queue->MarkReady(frame, time, m_decodeIteration);
        if (CTheoraClip* alpha = m_pAlpha.load())
        {
            alpha->DecodeLinked(time, m_decodeIteration);
        }
        return true;
    }
}

void CTheoraClip::DecodeLinked(float time, unsigned iteration)
{
    if (!m_bValid)
    {
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_queue->GetMutex());
        STheoraFrame* newest = m_queue->GetLastReadyFrame();
        if (newest != nullptr && newest->iIteration == iteration &&
            std::fabs(newest->fTimeToDisplay - time) <= kAlphaTolerance)
        {
            return;
        }
    }
    if (m_decodeIteration != iteration)
    {
        // The colour clip wrapped: the alpha stream starts again with it.
        RewindStream();
        m_bEndOfStream.store(false);
        m_decodeIteration = iteration;
    }
    STheoraFrame* frame = m_queue->RequestEmptyFrame();
    if (frame == nullptr)
    {
        return;
    }
    int errors = 0;
    for (;;)
    {
        if (m_bEndOfStream.load() || !NextPacket())
        {
            m_bEndOfStream.store(true);
            m_queue->Release(frame);
            return;
        }
        const float frameTime = FrameTime(m_nextFrameIndex++);
        const bool behind = frameTime < time - kAlphaTolerance;
        if (!DecodePacket(frame, behind))
        {
            if (++errors > kMaxErrorsInRow)
            {
                m_bEndOfStream.store(true);
                m_queue->Release(frame);
                return;
            }
            continue;
        }
        errors = 0;
        if (behind)
        {
            continue;
        }
        m_queue->MarkReady(frame, frameTime, iteration);
        return;
    }
}

void CTheoraClip::DropOlderThan(float time, unsigned iteration)
{
    std::lock_guard<std::recursive_mutex> lock(m_queue->GetMutex());
    for (;;)
    {
        STheoraFrame* head = m_queue->GetFirstFrame();
        if (head == nullptr || !head->bReady)
        {
            return;
        }
        const bool older = head->iIteration < iteration ||
                           (head->iIteration == iteration && head->fTimeToDisplay < time - kAlphaTolerance);
        if (!older)
        {
            return;
        }
        m_queue->Pop();
    }
}

bool CTheoraClip::getCurrentFrames(STheoraFrame*& frame, STheoraFrame*& alphaFrame)
{
    frame = nullptr;
    alphaFrame = nullptr;
    if (!m_bValid)
    {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_queue->GetMutex());
    for (;;)
    {
        STheoraFrame* head = m_queue->GetFirstFrame();
        if (head == nullptr || !head->bReady)
        {
            return false;
        }
        float time = m_timer.getTime();
        if (head->iIteration != m_timerIteration)
        {
            // A frame of the next loop: shown once the timer has run past the end of this one.
            if (time < m_duration)
            {
                return false;
            }
            time -= m_duration;
            m_timer.setTime(time);
            m_timerIteration = head->iIteration;
            m_lastPoppedTime = -1.0f;
        }
        if (time < head->fTimeToDisplay)
        {
            return false;
        }
        const float interval = (m_lastPoppedTime >= 0.0f && m_lastPoppedTime < head->fTimeToDisplay)
                                   ? head->fTimeToDisplay - m_lastPoppedTime
                                   : m_frameInterval;
        const bool late = time - head->fTimeToDisplay > interval * 0.5f;
        const bool onlyOne = m_queue->GetReadyCount() == 1 && !m_bEndOfStream.load();
        if (late && !onlyOne)
        {
            m_lastPoppedTime = head->fTimeToDisplay;
            m_queue->Pop();
            continue;
        }
        if (head->iIteration != m_lastReturnedIteration)
        {
            m_lastReturnedIteration = head->iIteration;
            m_bRestarted.store(true);
        }
        frame = head;
        if (CTheoraClip* alphaClip = m_pAlpha.load())
        {
            alphaClip->DropOlderThan(head->fTimeToDisplay, head->iIteration);
            STheoraFrame* alphaHead = alphaClip->m_queue->GetFirstFrame();
            if (alphaHead != nullptr && alphaHead->bReady)
            {
                alphaFrame = alphaHead;
            }
        }
        return true;
    }
}

void CTheoraClip::popFrame()
{
    if (!m_bValid)
    {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_queue->GetMutex());
    STheoraFrame* head = m_queue->GetFirstFrame();
    if (head == nullptr || !head->bReady)
    {
        return;
    }
    const float time = head->fTimeToDisplay;
    const unsigned iteration = head->iIteration;
    m_lastPoppedTime = time;
    m_queue->Pop();
    if (CTheoraClip* alphaClip = m_pAlpha.load())
    {
        // Drop the alpha frames up to and including this time.
        std::lock_guard<std::recursive_mutex> alphaLock(alphaClip->m_queue->GetMutex());
        for (;;)
        {
            STheoraFrame* alpha = alphaClip->m_queue->GetFirstFrame();
            if (alpha == nullptr || !alpha->bReady)
            {
                break;
            }
            if (alpha->iIteration > iteration ||
                (alpha->iIteration == iteration && alpha->fTimeToDisplay > time + kAlphaTolerance))
            {
                break;
            }
            alphaClip->m_queue->Pop();
        }
    }
}

void CTheoraClip::updateTimer(float step)
{
    m_timer.update(step);
    if (CTheoraClip* alpha = m_pAlpha.load())
    {
        alpha->m_timer.update(step);
    }
}

void CTheoraClip::play()
{
    m_timer.play();
    if (CTheoraClip* alpha = m_pAlpha.load())
    {
        alpha->m_timer.play();
    }
}

void CTheoraClip::pause()
{
    m_timer.pause();
    if (CTheoraClip* alpha = m_pAlpha.load())
    {
        alpha->m_timer.pause();
    }
}

void CTheoraClip::stop()
{
    m_timer.stop();
    if (CTheoraClip* alpha = m_pAlpha.load())
    {
        alpha->m_timer.stop();
    }
}

void CTheoraClip::restart(CTheoraClip* alpha)
{
    if (alpha != nullptr && alpha != this)
    {
        m_pAlpha.store(alpha);
        if (m_queue && alpha->m_queue && alpha->m_queue->GetCapacity() != m_queue->GetCapacity())
        {
            alpha->m_queue->SetCapacity(m_queue->GetCapacity());
        }
        alpha->setLooping(false);
        alpha->restart(nullptr);
    }
    if (!m_bValid)
    {
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_queue->GetMutex());
        m_queue->Clear();
        m_timerIteration = 0;
        m_lastPoppedTime = -1.0f;
        m_lastReturnedIteration = 0;
    }
    m_timer.setTime(0.0f);
    RewindStream();
    m_decodeIteration = 0;
    m_thinning = 0.0f;
    m_bEndOfStream.store(false);
    CTheoraClip* linked = m_pAlpha.load();
    if (linked != nullptr && linked != alpha)
    {
        linked->restart(nullptr);
    }
}

void CTheoraClip::updateSeek()
{
    float time = 0.0f;
    if (!m_timer.takeSeek(time) || !m_bValid)
    {
        return;
    }
    // Decoding starts again from the first frame; frames before the new time are skipped as they come.
    const bool looping = isLooping();
    restart(nullptr);
    setLooping(looping);
    m_timer.setTime(std::max(0.0f, time));
    if (CTheoraClip* alpha = m_pAlpha.load())
    {
        alpha->restart(nullptr);
        alpha->m_timer.setTime(std::max(0.0f, time));
    }
}

} // namespace qorplatform
