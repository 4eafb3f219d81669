#include "app/QORCustomer.h"

#include <algorithm>
#include <memory>

#include "core/DebugLog.h"

QORCustomer* QORCustomer::GetInstance()
{
    static const std::unique_ptr<QORCustomer> instance(new QORCustomer());
    return instance.get();
}

void QORCustomer::Init()
{
    if (!m_bEnabled)
    {
        QOR_LOG_INFO("", L"QORCustomer disabled");
    }
}

void QORCustomer::Update(float dt) {}

const std::wstring& QORCustomer::GetAccountName() const
{
    return m_sAccountName;
}

void QORCustomer::SetAccount(const std::wstring& name, int32_t kind)
{
    if (m_bEnabled)
    {
        m_sAccountName = name;
    }
}

void QORCustomer::Start() {}

void QORCustomer::MarkProgress()
{
    MarkProgress(1);
}

void QORCustomer::MarkSecondProgress()
{
    MarkSecondProgress(1);
}

void QORCustomer::MarkProgress(int32_t value)
{
    if (m_bEnabled)
    {
        m_nProgress = std::max(m_nProgress, value);
    }
}

void QORCustomer::MarkSecondProgress(int32_t value)
{
    if (m_bEnabled)
    {
        m_nSecondProgress = std::max(m_nSecondProgress, value);
    }
}

void QORCustomer::SetCallbacks(Callback first, Callback second, Callback third)
{
    m_pCallbacks[0] = first;
    m_pCallbacks[1] = second;
    m_pCallbacks[2] = third;
}
