#include "particles/ParticleEmiterStateManager.h"

#include <tinyxml.h>

#include "core/DebugLog.h"
#include "particles/BaseEmiterParticle.h"
#include "particles/EmiterParticleMesh.h"
#include "particles/EmiterParticleStaticObj3D.h"
#include "particles/PPCommon.h"
#include "particles/ParticleEmiterState.h"
#include "xml/XmlAccess.h"

namespace qorgame
{

namespace
{

std::unique_ptr<CParticleEmiterStateManager> g_Manager;

} // namespace

CParticleEmiterStateManager::CParticleEmiterStateManager()
{
    m_Factory.RegisterObject<CBaseEmiterParticle>(L"TBaseEmiter");
    m_Factory.RegisterObject<CEmiterParticleMesh>(L"TEmiterMesh");
    m_Factory.RegisterObject<CEmiterParticleStaticObj3D>(L"TEmiterStaticObj3D");
}

CParticleEmiterStateManager::~CParticleEmiterStateManager()
{
    Release();
}

bool CParticleEmiterStateManager::Load(const wchar_t* file)
{
    Release();
    return Add(file);
}

bool CParticleEmiterStateManager::Add(const wchar_t* file)
{
    const std::wstring name = file != nullptr ? file : L"";
    TiXmlDocumentW document(name);
    if (!document.LoadFile())
    {
        QOR_LOG_ERROR("", L"Load xml %ls", name.c_str());
        return false;
    }
    const TiXmlElement* emiters = FirstChildElementUpper(&document, "Emiters");
    for (const TiXmlElement* element = FirstChildElementUpper(emiters, "EmiterParameters"); element != nullptr;
         element = NextSiblingElementUpper(element, "EmiterParameters"))
    {
        std::wstring key;
        if (!PPReadText(element, "Name", key))
        {
            continue;
        }
        // The first state of a name stays; a later one is not even read.
        auto inserted = m_States.emplace(key, nullptr);
        if (!inserted.second)
        {
            continue;
        }
        auto state = std::make_unique<CParticleEmiterState>();
        if (!state->Load(element))
        {
            // The state's own load said why.
            m_States.erase(inserted.first);
            continue;
        }
        inserted.first->second = std::move(state);
    }
    return true;
}

void CParticleEmiterStateManager::Release()
{
    m_States.clear();
}

CParticleEmiterState* CParticleEmiterStateManager::GetState(const wchar_t* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const auto found = m_States.find(name);
    return found == m_States.end() ? nullptr : found->second.get();
}

CBaseEmiterParticle* CParticleEmiterStateManager::NewEmiter(const wchar_t* className) const
{
    return className != nullptr ? m_Factory.CreateObject(className) : nullptr;
}

CParticleEmiterStateManager* CGlobalParticleEmiterStateManagerGetInstance()
{
    if (!g_Manager)
    {
        g_Manager = std::make_unique<CParticleEmiterStateManager>();
    }
    return g_Manager.get();
}

void GlobalParticleEmiterStateManagerDestroy()
{
    g_Manager.reset();
}

} // namespace qorgame
