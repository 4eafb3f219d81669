#include "input/BaseClipboard.h"

namespace qorcore
{

void CDataClipboard::SetText(const wchar_t* text)
{
    m_Text = text != nullptr ? text : L"";
}

bool CDataClipboard::IsText()
{
    return !m_Text.empty();
}

unsigned long CDataClipboard::GetSizeText()
{
    return m_Text.size();
}

const wchar_t* CDataClipboard::GetText()
{
    return m_Text.c_str();
}

CBaseClipboard::CBaseClipboard() : m_pMutex(std::make_unique<CMutex>()) {}

void CBaseClipboard::GetData(CDataClipboard& data)
{
    LockGuard<CMutex> lock(m_pMutex.get());
    data.SetText(m_Text.c_str());
}

void CBaseClipboard::SetText(const wchar_t* text)
{
    LockGuard<CMutex> lock(m_pMutex.get());
    m_Text = text != nullptr ? text : L"";
}

void CBaseClipboard::Clear()
{
    LockGuard<CMutex> lock(m_pMutex.get());
    m_Text.clear();
}

} // namespace qorcore
