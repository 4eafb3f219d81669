#pragma once
// A vertex buffer manager over a recording fake platform: every platform buffer keeps its CPU copy and the bytes
// last "sent to the device", and every platform call is written down.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "render/BaseVertexBufferManager.h"

namespace rendertest
{

class CFakePlatformBuffer : public qorcore::CBaseVertexBufferPlatform
{
public:
    std::vector<uint8_t> m_Data;
    std::vector<uint8_t> m_Device;
    int m_iUploads = 0;
};

class CFakeVertexBufferManager : public qorcore::CBaseVertexBufferManager
{
public:
    ~CFakeVertexBufferManager() override
    {
        DeleteVertexDeclarations();
        Release();
    }

    bool CreatePlatformVertexBuffer(uint32_t length, uint32_t sizeElement, ED3D_USAGE usage, uint32_t fvf,
                                    qorcore::CBaseVertexBufferPlatform** platformBuffer) override
    {
        m_Calls.push_back("create " + std::to_string(length));
        if (m_bFailCreate)
        {
            return false;
        }
        auto* buffer = new CFakePlatformBuffer();
        buffer->m_Data.assign(length, 0);
        buffer->m_Device = buffer->m_Data;
        buffer->uiLength = length;
        buffer->uiSizeElement = sizeElement;
        *platformBuffer = buffer;
        return true;
    }

    bool LockPlatformVertexBuffer(uint32_t offset, uint32_t size, void** data, uint32_t flags,
                                  qorcore::CBaseVertexBufferPlatform* platformBuffer) override
    {
        auto* buffer = dynamic_cast<CFakePlatformBuffer*>(platformBuffer);
        if (!data || !buffer || offset >= buffer->uiLength)
        {
            return false;
        }
        *data = buffer->m_Data.data() + offset;
        ++buffer->iRefLock;
        buffer->bUpdate = true;
        return true;
    }

    bool UnlockPlatformVertexBuffer(bool force, qorcore::CBaseVertexBufferPlatform* platformBuffer) override
    {
        auto* buffer = dynamic_cast<CFakePlatformBuffer*>(platformBuffer);
        if (!buffer)
        {
            return false;
        }
        if (force)
        {
            buffer->iRefLock = 0;
            Send(*buffer);
            return true;
        }
        if (buffer->iRefLock <= 0)
        {
            return false;
        }
        --buffer->iRefLock;
        return true;
    }

    bool SetDataPlatformVertexBuffer(uint32_t offset, const void* data, uint32_t length, bool immediate,
                                     qorcore::CBaseVertexBufferPlatform* platformBuffer) override
    {
        auto* buffer = dynamic_cast<CFakePlatformBuffer*>(platformBuffer);
        if (!data || !buffer || offset >= buffer->uiLength)
        {
            return false;
        }
        std::memcpy(buffer->m_Data.data() + offset, data, length);
        buffer->bUpdate = true;
        if (!immediate)
        {
            ++buffer->iRefLock;
        }
        else if (buffer->iRefLock == 0)
        {
            Send(*buffer);
        }
        return true;
    }

    bool DeletePlatformVertexBuffer(qorcore::CBaseVertexBufferPlatform* platformBuffer) override
    {
        auto* buffer = dynamic_cast<CFakePlatformBuffer*>(platformBuffer);
        m_Calls.push_back("delete " + std::to_string(buffer->uiLength));
        Send(*buffer);
        buffer->iRefLock = 0;
        buffer->uiLength = 0;
        buffer->m_Data.clear();
        return true;
    }

    bool DeleteVertexDeclarations() override
    {
        for (qorcore::SVertexDeclarationInfo& info : m_Declarations)
        {
            delete info.pDeclaration;
        }
        m_Declarations.clear();
        m_DeclarationMap.clear();
        m_iCurrentDeclaration = -1;
        return true;
    }

    // Binds what changed, as the platform does before a draw, and describes it.
    void PreDraw(SPreDrawInfo& info, bool force) override
    {
        if (!force && !m_bChangeStreams)
        {
            return;
        }
        m_bChangeStreams = false;
        for (int stage = 0; stage < kStreamStages; ++stage)
        {
            qorcore::SVertexStreamStage& s = m_Stages[stage];
            if (!s.bChanged)
            {
                continue;
            }
            s.bChanged = false;
            if (s.pSubBuffer && s.pSubBuffer->pBigBuffer)
            {
                m_Binds.push_back("stage " + std::to_string(stage) + " offset " +
                                  std::to_string(s.pSubBuffer->uiOffset + s.uiOffset) + " stride " +
                                  std::to_string(s.pSubBuffer->pBigBuffer->uiSizeElement));
            }
            else
            {
                m_Binds.push_back("stage " + std::to_string(stage) + " empty");
            }
        }
    }

    std::vector<std::string> Draw()
    {
        m_Binds.clear();
        SPreDrawInfo info;
        PreDraw(info, false);
        return m_Binds;
    }

    void RegisterDeclarations(const std::vector<std::wstring>& names)
    {
        for (const std::wstring& name : names)
        {
            AddDeclaration(name, new qorcore::CBaseVertexDeclaration());
        }
        LinkBlendDeclarations();
    }

    static CFakePlatformBuffer* Platform(const qorcore::CVertexBuffer& buffer)
    {
        return dynamic_cast<CFakePlatformBuffer*>(buffer.GetBufferInfo()->pBigBuffer->pPlatformBuffer);
    }

    // The bytes of a handle's range in the CPU copy.
    static std::vector<uint8_t> Bytes(const qorcore::CVertexBuffer& buffer)
    {
        const auto& sub = buffer.GetBufferInfo();
        const std::vector<uint8_t>& data = Platform(buffer)->m_Data;
        return std::vector<uint8_t>(data.begin() + sub->uiOffset, data.begin() + sub->uiOffset + sub->uiLength);
    }

    std::vector<std::string> m_Calls;
    std::vector<std::string> m_Binds;
    bool m_bFailCreate = false;

private:
    static void Send(CFakePlatformBuffer& buffer)
    {
        buffer.m_Device = buffer.m_Data;
        buffer.bUpdate = false;
        ++buffer.m_iUploads;
    }
};

} // namespace rendertest
