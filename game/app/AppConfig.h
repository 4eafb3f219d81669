#pragma once
// The game's configuration object: the base configuration plus the guide and beta-test links. One object per
// process, made on the first `GetInstance` with the constructor's values; `ReleaseInstance` (the application's
// release) deletes it. Main thread only.

#include <string>

#include "app/BaseAppConfig.h"

class CAppConfig : public CBaseAppConfig
{
public:
    static CAppConfig* GetInstance();
    // The object when it has been made, else null; makes nothing.
    static CAppConfig* GetExisting();
    static void ReleaseInstance();

    // The base reader, then `GuideOn` (present or not), `Guide` and `Beta_Test` (their `URL`).
    bool LoadConfig(const TiXmlElement* root) override;
    void Clear() override;
    ~CAppConfig() override = default;

    virtual bool IsGuideOn();
    virtual bool IsBetaTestUrlEmpty();
    virtual bool IsGuideUrlEmpty();
    virtual std::wstring GetBetaTestUrl();
    virtual std::wstring GetGuideUrl();

    bool m_bGuideOn = false;
    std::wstring m_sBetaTestUrl;
    std::wstring m_sGuideUrl;
};
