#include "sound/SoundSystemWinClassic.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/PathHelpers.h"
#include "core/TextCase.h"
#include "resources/ResourceFileUtils.h"
#include "sound/Sound.h"
#include "sound/SoundChannelWinClassic.h"

namespace qorsound
{

namespace
{
constexpr size_t kMaxFullPath = 500;

CSoundSystemWinClassic* g_pSoundSystem = nullptr;

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return qorcore::FoldCase(a) == qorcore::FoldCase(b);
}
} // namespace

CSoundSystemWinClassic::CSoundSystemWinClassic() = default;

CSoundSystemWinClassic::~CSoundSystemWinClassic()
{
    // The full release, whatever the count; the channels go before the buffers they may play.
    m_iRef = 0;
    Release();
}

bool CSoundSystemWinClassic::InitPlatformPr(CBaseInitParamSoundSystem*)
{
    m_bErrorInitSystem.store(true);
    {
        std::unique_ptr<qorplatform::CAudioEngine> engine = qorplatform::GetAudioPlatform()->CreateEngine();
        if (!engine)
        {
            QOR_LOG_ERROR("S",
                          L"CSoundSystemWinClassic::InitPlatformPr. Create sound engine for test init sound card.");
            return false;
        }
        std::unique_ptr<qorplatform::CAudioMasteringVoice> voice = engine->CreateMasteringVoice();
        if (!voice)
        {
            QOR_LOG_ERROR("S", L"CSoundChannelWinClassic::InitPlatformPr. \u0421reate mastering voice for test init "
                               L"sound card.");
            return false;
        }
    }
    {
        qorcore::LockGuard<qorcore::CMutex> source(&m_sourceMutex);
        m_sources.clear();
        for (int i = 0; i < kSoundSourceCount; ++i)
        {
            SSoundSource slot;
            slot.pChannel = new CSoundChannelWinClassic(i, this);
            m_sources.push_back(slot);
        }
    }
    m_bErrorInitSystem.store(false);
    return true;
}

bool CSoundSystemWinClassic::Release()
{
    if (m_iRef > 0)
    {
        --m_iRef;
        QOR_LOG_ERROR("S", L"ref = %i", m_iRef);
        return true;
    }
    m_bErrorInitSystem.store(false);
    CBaseSoundSystem::Release();
    DeleteAllBuffers();
    return true;
}

void CSoundSystemWinClassic::DeleteAllBuffers()
{
    for (std::unique_ptr<CSoundBufferWinClassic>& buffer : m_soundBuffers)
    {
        if (buffer && buffer->GetRefCount() > 0)
        {
            QOR_LOG_ERROR("S", L"No delete sound File %ls.", buffer->GetFileName().c_str());
        }
    }
    m_soundBuffers.clear();
    m_freeIds.clear();
    m_usedIds.clear();
}

bool CSoundSystemWinClassic::IsSupportedFormat(const wchar_t* extension)
{
    return extension != nullptr && qorcore::FoldCase(std::wstring(extension)) == L".ogg";
}

bool CSoundSystemWinClassic::LoadSoundPlatform(const wchar_t* name, CSound* sound, bool, bool stream, bool forceStream)
{
    std::wstring fullPath = qorfile::GetResourceFullPathByName(name != nullptr ? name : L"", kSoundResourceMask);
    if (fullPath.empty())
    {
        QOR_LOG_ERROR("S", L"No find sound file %ls.", name != nullptr ? name : L"");
        return false;
    }
    if (fullPath.size() > kMaxFullPath)
    {
        fullPath.resize(kMaxFullPath);
    }
    std::wstring nameCopy = name;
    const bool isWav = qorcore::FoldCase(qorcore::GetFileExtension(nameCopy)) == L".wav";
    if (stream && (forceStream || !isWav))
    {
        ++m_iCountOpenStream;
        BindSound(sound, fullPath, true);
        return true;
    }
    const int id = FindSoundBuffer(fullPath.c_str());
    if (id >= 0)
    {
        m_soundBuffers[static_cast<size_t>(id)]->AddRef();
    }
    else if (AddSoundBuffer(fullPath.c_str()) < 0)
    {
        QOR_LOG_ERROR("S", L"CSoundSystemWinClassic::LoadSoundPlatform. Add sound buffer.");
        return false;
    }
    BindSound(sound, fullPath, false);
    return true;
}

bool CSoundSystemWinClassic::CloneSound(CSound* target, CSound* source)
{
    if (!CBaseSoundSystem::CloneSound(target, source))
    {
        return false;
    }
    if (target->IsStreamed())
    {
        ++m_iCountOpenStream;
    }
    else
    {
        const int id = FindSoundBuffer(target->GetFileName().c_str());
        if (id >= 0)
        {
            m_soundBuffers[static_cast<size_t>(id)]->AddRef();
        }
    }
    return true;
}

bool CSoundSystemWinClassic::DeleteSound(CSound* sound)
{
    if (!m_bInit.load())
    {
        return false;
    }
    // The channel lets go of the buffer before the buffer may free its data.
    const bool deleted = CBaseSoundSystem::DeleteSound(sound);
    if (sound != nullptr && !sound->IsStreamed())
    {
        const int id = FindSoundBuffer(sound->GetFileName().c_str());
        if (id >= 0)
        {
            DeleteSoundBuffer(id);
        }
    }
    return deleted;
}

bool CSoundSystemWinClassic::IsValidId(int id) const
{
    return id >= 0 && id < static_cast<int>(m_soundBuffers.size()) && m_soundBuffers[static_cast<size_t>(id)];
}

const CSoundBufferWinClassic* CSoundSystemWinClassic::GetSoundBuffer(int id) const
{
    return IsValidId(id) ? m_soundBuffers[static_cast<size_t>(id)].get() : nullptr;
}

int CSoundSystemWinClassic::FindSoundBuffer(const wchar_t* path)
{
    const std::wstring wanted = path != nullptr ? path : L"";
    for (int id : m_usedIds)
    {
        if (IsValidId(id) && SamePath(m_soundBuffers[static_cast<size_t>(id)]->GetFileName(), wanted))
        {
            return id;
        }
    }
    return -1;
}

int CSoundSystemWinClassic::AddSoundBuffer(const wchar_t* path)
{
    int id = -1;
    bool reused = false;
    if (!m_freeIds.empty())
    {
        id = m_freeIds.back();
        m_freeIds.pop_back();
        reused = true;
    }
    else
    {
        m_soundBuffers.push_back(std::make_unique<CSoundBufferWinClassic>());
        id = static_cast<int>(m_soundBuffers.size()) - 1;
    }
    CSoundBufferWinClassic* buffer = m_soundBuffers[static_cast<size_t>(id)].get();
    bool loaded = buffer->Load(path);
    if (loaded && buffer->GetFileName().empty())
    {
        // A file of another extension is accepted by the buffer but decodes nothing and keeps no path: recorded,
        // it could never be found again, and every load would leave one more buffer behind.
        QOR_LOG_ERROR("S", L"CSoundSystemWinClassic::AddSoundBuffer. Nothing decoded from file %ls.", path);
        loaded = false;
    }
    if (!loaded)
    {
        QOR_LOG_ERROR("S", L"CSoundSystemWinClassic::AddSoundBuffer. No add sound buffer.");
        if (reused)
        {
            buffer->Release();
            m_freeIds.push_back(id);
        }
        else
        {
            m_soundBuffers.pop_back();
        }
        return -1;
    }
    m_usedIds.push_back(id);
    return id;
}

bool CSoundSystemWinClassic::DeleteSoundBuffer(int id)
{
    if (!m_bInit.load())
    {
        return true;
    }
    if (!IsValidId(id) || m_soundBuffers[static_cast<size_t>(id)]->GetRefCount() <= 0)
    {
        return false;
    }
    CSoundBufferWinClassic* buffer = m_soundBuffers[static_cast<size_t>(id)].get();
    buffer->DelRef();
    if (buffer->GetRefCount() == 0)
    {
        buffer->Release();
        m_usedIds.erase(std::remove(m_usedIds.begin(), m_usedIds.end(), id), m_usedIds.end());
        m_freeIds.push_back(id);
    }
    return true;
}

bool CSoundSystemWinClassic::GetSoundBufferInfo(int id, qorplatform::SAudioBuffer& buffer)
{
    if (!IsValidId(id) || m_soundBuffers[static_cast<size_t>(id)]->GetRefCount() <= 0)
    {
        QOR_LOG_ERROR("S", L"CSoundSystemWinClassic::GetSoundBufferAL. Invalid sound buffer ID.");
        return false;
    }
    CSoundBufferWinClassic* entry = m_soundBuffers[static_cast<size_t>(id)].get();
    if (!entry->GetBufferInfo(buffer))
    {
        QOR_LOG_ERROR("S", L"CSoundSystemWinClassic::GetSoundBufferInfo. No valid sound buffer. File %ls",
                      entry->GetFileName().c_str());
        return false;
    }
    return true;
}

bool CSoundSystemWinClassic::GetSoundBufferFileInfo(int id, qorplatform::SAudioFormat& format)
{
    if (!IsValidId(id))
    {
        QOR_LOG_ERROR("S", L"CSoundSystemWinClassic::GetSoundBufferAL. Invalid sound buffer ID.");
        return false;
    }
    format = m_soundBuffers[static_cast<size_t>(id)]->GetFormat();
    return true;
}

CBaseSoundSystem* CGlobalSoundSystemGetInstance()
{
    return CGlobalSoundSystemGetInstance2();
}

CSoundSystemWinClassic* CGlobalSoundSystemGetInstance2()
{
    if (g_pSoundSystem == nullptr)
    {
        g_pSoundSystem = new CSoundSystemWinClassic();
    }
    return g_pSoundSystem;
}

bool IsGlobalSoundSystemCreated()
{
    return g_pSoundSystem != nullptr;
}

void GlobalSoundSystemDestroy()
{
    delete g_pSoundSystem;
    g_pSoundSystem = nullptr;
}

} // namespace qorsound
