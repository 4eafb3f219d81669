#pragma once
// The per-edition customer settings. This edition has them switched off: `Init` says so in the log, and every
// operation that depends on them does nothing. Cheating is never allowed by them, so the configuration's cheat
// switch turns cheat mode on only when forced. One object per process, made on first use and deleted at exit.
// Main thread only.

#include <cstdint>
#include <string>

class QORCustomer
{
public:
    using Callback = void (*)();

    static QORCustomer* GetInstance();

    // Logs "QORCustomer disabled" while switched off.
    virtual void Init();
    // The per-frame step; nothing to do.
    virtual void Update(float dt);
    virtual const std::wstring& GetAccountName() const;
    // Inactive while switched off.
    virtual void SetAccount(const std::wstring& name, int32_t kind);
    // Called once after `Init` by the game shell; nothing to do.
    virtual void Start();
    // Raise the first or the second progress mark to at least 1, or to at least `value`; inactive while switched
    // off.
    virtual void MarkProgress();
    virtual void MarkSecondProgress();
    virtual void MarkProgress(int32_t value);
    virtual void MarkSecondProgress(int32_t value);
    virtual ~QORCustomer() = default;

    // The three hooks the game shell installs; kept, never called while switched off.
    void SetCallbacks(Callback first, Callback second, Callback third);

    bool IsEnabled() const { return m_bEnabled; }
    bool IsCheatingAllowed() const { return m_bCheatingAllowed; }
    int32_t GetProgress() const { return m_nProgress; }
    int32_t GetSecondProgress() const { return m_nSecondProgress; }

private:
    bool m_bEnabled = false;
    bool m_bCheatingAllowed = false;
    int32_t m_nProgress = 0;
    int32_t m_nSecondProgress = 0;
    std::wstring m_sAccountName;
    Callback m_pCallbacks[3] = {};
};
