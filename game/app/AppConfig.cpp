#include "app/AppConfig.h"

#include <memory>

#include "xml/XmlAccess.h"

namespace
{
// Constant-initialised, so asking for it (several times a frame) needs no guard.
std::unique_ptr<CAppConfig> g_holder;

std::unique_ptr<CAppConfig>& Holder()
{
    return g_holder;
}

// The `URL` of the first child of the name that has one.
const TiXmlElement* FirstWithUrl(const TiXmlElement* root, const char* name)
{
    for (const TiXmlElement* child = nullptr; (child = IterateChildrenElementUpper(root, name, child));)
    {
        if (FindAttributeUpper(child, L"URL") != nullptr)
        {
            return child;
        }
    }
    return nullptr;
}
} // namespace

CAppConfig* CAppConfig::GetInstance()
{
    if (!Holder())
    {
        Holder() = std::make_unique<CAppConfig>();
    }
    return Holder().get();
}

CAppConfig* CAppConfig::GetExisting()
{
    return Holder().get();
}

void CAppConfig::ReleaseInstance()
{
    Holder().reset();
}

bool CAppConfig::LoadConfig(const TiXmlElement* root)
{
    if (!CBaseAppConfig::LoadConfig(root))
    {
        return false;
    }
    m_bGuideOn = FirstChildElementUpper(root, "GuideOn") != nullptr;
    if (const TiXmlElement* guide = FirstWithUrl(root, "Guide"))
    {
        m_sGuideUrl = *AttributeUpper(guide, L"URL");
    }
    if (const TiXmlElement* beta = FirstWithUrl(root, "Beta_Test"))
    {
        m_sBetaTestUrl = *AttributeUpper(beta, L"URL");
    }
    return true;
}

void CAppConfig::Clear()
{
    CBaseAppConfig::Clear();
    m_bGuideOn = false;
    m_sBetaTestUrl.clear();
    m_sGuideUrl.clear();
}

bool CAppConfig::IsGuideOn()
{
    return m_bGuideOn;
}

bool CAppConfig::IsBetaTestUrlEmpty()
{
    return m_sBetaTestUrl.empty();
}

bool CAppConfig::IsGuideUrlEmpty()
{
    return m_sGuideUrl.empty();
}

std::wstring CAppConfig::GetBetaTestUrl()
{
    return m_sBetaTestUrl;
}

std::wstring CAppConfig::GetGuideUrl()
{
    return m_sGuideUrl;
}
