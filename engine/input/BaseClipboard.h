#pragma once
// The clipboard of the edit boxes: the engine keeps its own copied text; the platform class reads the system
// clipboard's text whenever the text is asked for.

#include <memory>
#include <string>

#include "core/Mutex.h"

namespace qorcore
{

class CBaseClipboard;

// The text handed out by a clipboard.
class CDataClipboard
{
    friend class CBaseClipboard;

protected:
    virtual void SetText(const wchar_t* text);

public:
    virtual bool IsText();
    // The number of characters.
    virtual unsigned long GetSizeText();
    virtual const wchar_t* GetText();
    virtual ~CDataClipboard() = default;

private:
    std::wstring m_Text;
};

class CBaseClipboard
{
public:
    CBaseClipboard();
    CBaseClipboard(const CBaseClipboard&) = delete;
    CBaseClipboard& operator=(const CBaseClipboard&) = delete;

    // Hands the stored text out in `data`.
    virtual void GetData(CDataClipboard& data);
    // Stores a copy of the text (null stores the empty text). The system clipboard is not touched.
    virtual void SetText(const wchar_t* text);
    virtual void Clear();
    virtual ~CBaseClipboard() = default;

protected:
    std::unique_ptr<CMutex> m_pMutex;
    std::wstring m_Text;
};

} // namespace qorcore
